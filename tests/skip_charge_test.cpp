// The puzzle's skip button: it fills in 150 seconds of game time, stands still while the
// game does, and a click on the full button leaves the skip mark for the puzzle.
#include <gtest/gtest.h>

#include "engine/headless.h"
#include "gui/element_list.h"
#include "level/level.h"
#include "level/skip_charge.h"
#include "search_fixture.h"

using level_fixture::FixtureGame;
using search_fixture::Scenario;

namespace {

level::tlevel& scene = level::level;

TEST(SkipButton, FillsInOneHundredAndFiftySecondsOfGameTime) {
    FixtureGame game;
    Scenario scenario;
    // The button starts charging with the puzzle's first frame; frames of a tenth of a second
    // are the longest the game takes.
    scenario.then("wait 149s\n", [] {
        EXPECT_FALSE(scene.skip_ready);
        EXPECT_NEAR(scene.skip_charge, 149 * 1.28f, 0.2f);
    });
    scenario.then("click 512 704\ninactive\nwait 10s\nactive\n", [] {
        EXPECT_NEAR(scene.skip_charge, 149 * 1.28f, 0.4f) << "no game time, no charge";
        EXPECT_NE(scene.skip_charge, level::skip_mark) << "not full yet";
    });
    scenario.then("wait 1100ms\n", [] {
        EXPECT_TRUE(scene.skip_ready);
        EXPECT_EQ(scene.skip_charge, level::skip_full);
    });
    scenario.then("click 512 704\nwait 1\n",
                  [] { EXPECT_EQ(scene.skip_charge, level::skip_mark); });
    search_fixture::play_chapter(game, 1, [&](long frame) {
        if (frame == 0) {
            engine::headless::set_frame_ms(100);
            scene.puzzle_pending = false;
            gui::element_named("wnd_pskip").show = true;
        }
        return scenario.feed(frame);
    });
}

}  // namespace
