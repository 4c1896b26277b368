// The in-game frame: the frozen-scene still and the rapid-click penalty.
#include <gtest/gtest.h>

#include "app/game_state.h"
#include "core/click_penalty.h"
#include "core/frame_state.h"
#include "core/scene_still.h"
#include "engine/app.h"
#include "engine/draw2d.h"
#include "engine/headless.h"
#include "engine/input.h"
#include "gui/element_list.h"
#include "gui/handlers.h"
#include "harness/headless_game.h"
#include "level/level.h"
#include "player/profile.h"

using harness::HeadlessGame;

namespace {

// Runs the game into the in-game state with the given mode, then calls `step` with the
// number of frames spent in the game until it returns false.
void play_scene(HeadlessGame& game, const char* mode, std::function<bool(long)> step) {
    long game_frames = -1;
    game.run([&](long) {
        if (game_frames < 0 && core::screen_state == 7) {
            level::level.mode = mode;
            // No tutorial note over the scene.
            player::hint1_shown = player::hint2_shown = true;
            // A search with an object left to find goes on instead of starting the trail.
            level::level.search_count = 1;
            level::level.search_objs[0].state = "item";
            gui::element_named("wnd_menu").show = false;
            gui::element_named("wnd_game").show = true;
            core::screen_state = 8;
            game_frames = 0;
        }
        return game_frames < 0 || step(game_frames++);
    });
}

std::uint32_t backdrop_colour = 0xCC2200;

void paint_backdrop() {
    engine::set_blend_mode(engine::BlendMode::normal);
    engine::fill_rect(0, 0, 1024, 768, backdrop_colour, 255);
}

}  // namespace

TEST(GameState, AFreezeCapturesTheSceneAndFadesTheStillInOverASecond) {
    HeadlessGame game;
    std::vector<float> still_alpha;
    bool taken_a_frame_later = false;
    play_scene(game, "quest", [&](long frame) {
        // In place of the level's own backdrop, registered while the game loaded.
        if (frame == 0) gui::register_handler("scene_backdrop", paint_backdrop);
        if (frame == 10) core::scene_frozen = true;
        if (frame == 11) taken_a_frame_later = core::snapshot_taken;
        if (frame == 12) backdrop_colour = 0x0022CC;  // the live scene changes under the still
        if (frame >= 11) still_alpha.push_back(core::snapshot_alpha);
        return frame < 11 + 75;
    });
    EXPECT_TRUE(taken_a_frame_later);
    // 256 a second at 60 frames a second: half after 30 frames, opaque before 60.
    EXPECT_NEAR(still_alpha[30], 128, 6);
    EXPECT_FLOAT_EQ(still_alpha.back(), 255);
    // Once opaque, the still shows the scene as it was at the freeze.
    std::uint32_t centre = engine::headless::pixel(512, 300) & 0xFFFFFF;
    EXPECT_GT((centre >> 16) & 0xFF, 0xA0) << std::hex << centre;
    EXPECT_LT(centre & 0xFF, 0x40) << std::hex << centre;
}

TEST(GameState, TheStillFadesOutWhenTheFreezeEnds) {
    HeadlessGame game;
    float alpha_before = 0;
    float alpha_after = 0;
    play_scene(game, "quest", [&](long frame) {
        if (frame == 1) core::scene_frozen = true;
        if (frame == 80) {
            alpha_before = core::snapshot_alpha;
            core::scene_frozen = false;
        }
        if (frame == 110) alpha_after = core::snapshot_alpha;
        return frame < 110;
    });
    EXPECT_FLOAT_EQ(alpha_before, 255);
    EXPECT_NEAR(alpha_after, 127, 6);
}

struct MissCase {
    const char* name;
    double gap_ms;
    bool locks;
    friend void PrintTo(const MissCase& c, std::ostream* out) { *out << c.name; }
};

class MissClicks : public testing::TestWithParam<MissCase> {};

TEST_P(MissClicks, LockTheSearchOnlyWhenQuick) {
    const MissCase& c = GetParam();
    HeadlessGame game;
    const long gap_frames = static_cast<long>(c.gap_ms * 60 / 1000);
    bool locked = false;
    double locked_at = -1;
    double unlocked_at = -1;
    play_scene(game, "ispy", [&](long frame) {
        engine::headless::mouse_release(engine::MOUSE_LEFT);
        if (frame >= 10 && frame <= 10 + 2 * gap_frames && (frame - 10) % gap_frames == 0) {
            engine::headless::mouse_move(40, 40);
            engine::headless::mouse_press(engine::MOUSE_LEFT);
        }
        if (core::click_lock && locked_at < 0) locked_at = engine::time_ms();
        if (locked_at >= 0 && !core::click_lock && unlocked_at < 0) unlocked_at = engine::time_ms();
        locked = locked || core::click_lock;
        return frame < 10 + 2 * gap_frames + 240;
    });
    EXPECT_EQ(locked, c.locks);
    if (c.locks) {
        EXPECT_NEAR(unlocked_at - locked_at, 3000, 40);
        EXPECT_TRUE(player::drain_shown);
    }
}

INSTANTIATE_TEST_SUITE_P(GameState, MissClicks,
                         testing::Values(MissCase{"apart_200ms", 200, true},
                                         MissCase{"apart_400ms", 400, false}),
                         [](const auto& info) { return std::string(info.param.name); });
