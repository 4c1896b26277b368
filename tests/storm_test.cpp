// The storm that ends the first chapter: the drift, the strike and the fall, the skip by a
// click, and a window that loses the focus holding the picture still.
#include <gtest/gtest.h>

#include <array>

#include "app/storm.h"
#include "effects/particle_systems.h"
#include "engine/headless.h"
#include "engine/input.h"
#include "gui/handlers.h"
#include "scene_fixture.h"

namespace {

using app::storm;
using scene_fixture::SceneGame;

// The storm drawn in place of the scene's backdrop, one frame of it each game frame.
class StormGame {
public:
    // step runs before every frame from the one before the first storm frame on; finished
    // is what the latest storm frame returned.
    void play(std::function<bool(long frame)> step) {
        game.play([&](long frame) {
            engine::headless::mouse_release(engine::MOUSE_LEFT);
            if (frame == 1) {
                gui::register_handler("scene_backdrop", [this] {
                    const float drop_before = storm.shar_y;
                    const bool was_finished = finished;
                    finished = app::storm_frame();
                    if (finished && !was_finished) drop_at_end = drop_before;
                    ++storm_frames;
                });
            }
            return frame < 1 || step(storm_frames);
        });
    }

    SceneGame game;
    bool finished = false;
    long storm_frames = 0;
    float drop_at_end = 0;  // how far the balloon had fallen when the storm finished
};

void click() {
    engine::headless::mouse_move(512, 400);
    engine::headless::mouse_press(engine::MOUSE_LEFT);
}

std::array<int, 4> storm_particles() {
    std::array<int, 4> counts{};
    for (int i = 0; i < 4; ++i)
        counts[static_cast<size_t>(i)] =
            effects::particle_systems[static_cast<size_t>(17 + i)]->count;
    return counts;
}

TEST(Storm, AClickSkipsOnlyOnceTheBalloonHasDriftedTwentyPixels) {
    StormGame game;
    long early_click = -1, skip_click = -1;
    game.play([&](long frame) {
        if (frame == 3) {
            click();
            early_click = frame;
        }
        if (frame == early_click + 1) {
            EXPECT_FALSE(game.finished);
            EXPECT_FALSE(storm.storm_skip);
        }
        if (skip_click < 0 && storm.shar_x >= 300) {
            EXPECT_FALSE(game.finished);
            click();
            skip_click = engine::headless::frames_run();
        }
        if (skip_click > 0 && engine::headless::frames_run() == skip_click + 1) {
            EXPECT_TRUE(game.finished) << "the click's own frame finishes";
            EXPECT_EQ(scene_fixture::stops_of("storm", skip_click), 1);
            EXPECT_EQ(scene_fixture::looping_plays_of("storm"), 1);
            return false;
        }
        return frame < 100;
    });
    EXPECT_GT(skip_click, 0);
}

TEST(Storm, StrikesOnceFallsAndEndsOnItsOwnAndStandsStillWithoutTheFocus) {
    StormGame game;
    long finished_at = -1, inactive_at = -1;
    std::array<int, 4> particles{};
    float held_x = 0;
    game.play([&](long frame) {
        if (frame == 20) {
            engine::headless::set_window_active(false);
            inactive_at = frame;
        }
        // The first inactive frame may still emit; from then on nothing moves or appears.
        if (inactive_at > 0 && frame == inactive_at + 2) {
            particles = storm_particles();
            held_x = storm.shar_x;
        }
        if (inactive_at > 0 && frame == inactive_at + 5) {
            // Particles that were dead already may still be cleared away.
            for (size_t i = 0; i < particles.size(); ++i)
                EXPECT_LE(storm_particles()[i], particles[i]) << "system " << 17 + i;
            EXPECT_EQ(storm.shar_x, held_x);
            engine::headless::set_window_active(true);
        }
        if (storm.shar_x < 350) EXPECT_EQ(storm.strike_count, 0);
        if (game.finished && finished_at < 0) {
            finished_at = frame;
            EXPECT_EQ(storm.strike_count, 1);
            EXPECT_EQ(scene_fixture::plays_of("mol"), 1);
            // The frame that passes 300 is drawn before the storm reports its end.
            EXPECT_GE(game.drop_at_end, 300);
            EXPECT_LT(game.drop_at_end, 303.1f);
            app::restart_storm();
        }
        if (frame == finished_at + 1 && finished_at > 0) {
            EXPECT_FALSE(game.finished);
            EXPECT_EQ(storm.strike_count, 0);
            EXPECT_FLOAT_EQ(storm.shar_x, 281.5f) << "set up afresh, then a tenth of a second";
            EXPECT_EQ(scene_fixture::looping_plays_of("storm"), 2);
            return false;
        }
        return frame < 200;
    });
    // 4.7 seconds of drift to the strike, by when it has sunk 14 pixels; 9.5 seconds of
    // fall from there to 300; at ten frames a second, and the frames without the focus.
    EXPECT_NEAR(finished_at, 142 + 5, 2);
}

}  // namespace
