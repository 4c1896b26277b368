// The logos, the frame time and the developer keys, through the whole game run headless.
#include <gtest/gtest.h>

#include <map>

#include "app/screen_sequence.h"
#include "core/frame_state.h"
#include "engine/app.h"
#include "engine/headless.h"
#include "engine/input.h"
#include "harness/headless_game.h"
#include "player/developer_mode.h"
#include "player/profile_name.h"

using harness::HeadlessGame;

namespace {

// Game milliseconds at which each screen state was first seen.
std::map<int, double> state_start_times(HeadlessGame& game, std::function<void(long)> input) {
    // Emplace leaves an existing entry alone, so the time of a state's first frame survives the
    // later ones. State 7 is recorded before the run ends, and the input callback acts before the
    // state is read.
    std::map<int, double> starts;
    game.run([&](long frame) {
        if (input) input(frame);
        starts.emplace(core::screen_state, engine::time_ms());
        return core::screen_state != 7;
    });
    return starts;
}

}  // namespace

TEST(ScreenSequence, EachLogoStaysThreeSeconds) {
    HeadlessGame game;
    auto starts = state_start_times(game, nullptr);
    // Reading a missing state through the map's index operator would insert a start time of 0, so
    // the states are checked for first.
    ASSERT_TRUE(starts.count(1) && starts.count(2) && starts.count(3) && starts.count(7));
    for (int logo : {1, 2}) {
        EXPECT_NEAR(starts[logo + 1] - starts[logo], 3000, 40) << "logo " << logo;
    }
    // State 3 is outside the loop because what follows it is not another logo but the closing
    // fade, which is a state of its own, 4.
    EXPECT_NEAR(starts[4] - starts[3], 3000, 40);
    EXPECT_NEAR(starts[5] - starts[4], 1000, 40) << "the last logo fades to black in a second";
}

TEST(ScreenSequence, AClickSkipsALogoOnlyOnceItHasFadedIn) {
    HeadlessGame game;
    double first_logo_start = -1;
    bool clicked_early = false;
    bool clicked_late = false;
    auto starts = state_start_times(game, [&](long) {
        if (core::screen_state == 1 && first_logo_start < 0) first_logo_start = engine::time_ms();
        double in_logo = engine::time_ms() - first_logo_start;
        // Releasing in every callback keeps a press down for one frame and makes the second press
        // a new click rather than a held button.
        engine::headless::mouse_release(engine::MOUSE_LEFT);
        if (core::screen_state == 1 && in_logo > 500 && !clicked_early) {
            engine::headless::mouse_press(engine::MOUSE_LEFT);
            clicked_early = true;
        } else if (core::screen_state == 1 && in_logo > 1500 && !clicked_late) {
            engine::headless::mouse_press(engine::MOUSE_LEFT);
            clicked_late = true;
        }
    });
    // The value tells the outcomes apart: a logo ended by the early click would last about 500 ms,
    // one that ignored both clicks 3000 ms.
    EXPECT_NEAR(starts[2] - starts[1], 1500, 40) << "the early click changed nothing";
}

TEST(ScreenSequence, WithoutThePortalLogoTheSequenceStartsWithPub) {
    harness::TempDir program;
    HeadlessGame game;
    game.options().program_dir = harness::mirror_data_folder(program, {"images/splash/portal.png"});
    std::vector<int> states;
    std::vector<std::uint32_t> centre;
    game.run([&](long frame) {
        states.push_back(core::screen_state);
        // The callback runs ahead of its frame, so on frame 0 there is no picture to read yet. The
        // mask drops the top byte and leaves the colour.
        if (frame > 0) centre.push_back(engine::headless::pixel(512, 384) & 0xFFFFFF);
        return frame < 40;
    });
    EXPECT_EQ(states[1], 2);
    EXPECT_EQ(std::count(states.begin(), states.end(), 1), 0);
    EXPECT_EQ(centre.front(), 0u) << "pub starts hidden behind black";
}

TEST(ScreenSequence, LongFramesCountAsATenthAndAnImageLoadAsNothing) {
    HeadlessGame game;
    game.options().frame_ms = 500;
    std::vector<float> fades;
    game.run([&](long frame) {
        fades.push_back(app::fade_alpha);
        return frame < 4;
    });
    // Frame 0 loads the splash set, so frame 1 advances nothing; frames 2 and 3 add 0.1 s.
    ASSERT_EQ(fades.size(), 5u);
    // A 500 ms frame counts as 0.1 s, and 255 * 0.1 = 25.5 is added to the fade. Uncapped, the
    // same frame would add 127.5.
    EXPECT_FLOAT_EQ(fades[2], 0.0f);
    EXPECT_FLOAT_EQ(fades[3], 25.5f);
    EXPECT_FLOAT_EQ(fades[4], 51.0f);
}

struct SpeedCase {
    const char* name;
    bool developer;
    bool ctrl;
    bool shift;
    float speed;
    // Lets GoogleTest name the case in a failure message instead of dumping the struct's bytes.
    friend void PrintTo(const SpeedCase& c, std::ostream* out) { *out << c.name; }
};

class DeveloperKeys : public testing::TestWithParam<SpeedCase> {};

TEST_P(DeveloperKeys, SetTheGameSpeed) {
    const SpeedCase& c = GetParam();
    // Developer mode depends on the profile name matching this code, so "Mira" leaves it off. Both
    // are set before the game starts running.
    player::developer_code = "Tester";
    player::profile_name = c.developer ? "Tester" : "Mira";
    HeadlessGame game;
    float speed_seen = 0;
    game.run([&](long frame) {
        // The keys are pressed again before each frame and never released, so they count as held.
        // The speed kept is the one read last, in the callback of frame 3, when the frames before
        // it have seen the keys.
        if (c.ctrl) engine::headless::key_press(engine::KEY_CTRL);
        if (c.shift) engine::headless::key_press(engine::KEY_SHIFT);
        speed_seen = core::game_speed;
        return frame < 3;
    });
    EXPECT_FLOAT_EQ(speed_seen, c.speed);
}

// Without developer mode the keys leave the speed at 1. With both keys held shift wins outright:
// the result is 0.25, not the product 5 * 0.25 = 1.25.
INSTANTIATE_TEST_SUITE_P(ScreenSequence, DeveloperKeys,
                         testing::Values(SpeedCase{"off_ctrl", false, true, false, 1.0f},
                                         SpeedCase{"off_shift", false, false, true, 1.0f},
                                         SpeedCase{"on_none", true, false, false, 1.0f},
                                         SpeedCase{"on_ctrl", true, true, false, 5.0f},
                                         SpeedCase{"on_shift", true, false, true, 0.25f},
                                         SpeedCase{"on_both", true, true, true, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenSequence, AnEmptyDeveloperCodeNeverMatches) {
    player::developer_code = "";
    player::profile_name = "";
    EXPECT_FALSE(player::developer_mode());
}
