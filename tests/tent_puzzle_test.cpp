// The frozen camp's spot-the-difference: a click within reach of a difference finds it once,
// a click elsewhere finds nothing, and the seventh completes the puzzle at once.
#include <gtest/gtest.h>

#include "level/level.h"
#include "puzzle_fixture.h"
#include "puzzles/tent_puzzle.h"
#include "scene_fixture.h"

namespace {

using puzzle_fixture::fade_frames;
using puzzle_fixture::Pointer;
using puzzle_fixture::window;
using puzzles::tent;
using puzzles::tent_differences;
using scene_fixture::plays_of;
using scene_fixture::SceneGame;

TEST(TentPuzzle, AClickWithinReachFindsADifferenceOnceAndAMissFindsNothing) {
    SceneGame game;
    Pointer pointer;
    int stage = 0;
    game.play([&](long frame) {
        const bool idle = pointer.step();
        if (frame == 1) puzzle_fixture::open_as_in("scene5", "q_tent");
        if (frame < 1 + fade_frames || !idle) return frame < 300;
        const puzzles::TentDifference& second = tent_differences[1];
        switch (stage++) {
            case 0:
                window("wnd_imes").show = false;
                EXPECT_EQ(puzzles::tent_found_count(), 0);
                // 23 pixels off, then again on the spot; then 25 pixels off the first.
                pointer.click(second.x + 23, second.y);
                pointer.click(second.x, second.y);
                pointer.click(tent_differences[0].x, tent_differences[0].y + 25);
                break;
            default:
                EXPECT_TRUE(tent.found[1]);
                EXPECT_EQ(puzzles::tent_found_count(), 1);
                EXPECT_EQ(plays_of("item"), 1) << "a found difference plays nothing again";
                return false;
        }
        return frame < 300;
    });
    EXPECT_EQ(stage, 2);
}

TEST(TentPuzzle, TheSeventhDifferenceCompletesItInTheFrameItIsFound) {
    SceneGame game;
    Pointer pointer;
    long last_click_frame = -1;
    game.play([&](long frame) {
        pointer.step();
        if (frame == 1) puzzle_fixture::open_as_in("scene5", "q_tent");
        if (frame == 1 + fade_frames) {
            window("wnd_imes").show = false;
            for (const puzzles::TentDifference& difference : tent_differences)
                pointer.click(difference.x, difference.y);
            // The n-th click is pressed 2n - 1 frames on; the frame it runs in completes it.
            last_click_frame = frame + 2 * static_cast<long>(tent_differences.size()) - 1;
        }
        if (frame == last_click_frame) EXPECT_EQ(puzzles::tent_found_count(), 6);
        if (last_click_frame > 0 && frame == last_click_frame + 1) {
            EXPECT_EQ(puzzles::tent_found_count(), 7);
            EXPECT_EQ(level::level.mode, "ispy");
            EXPECT_TRUE(window("demo_tent").show);
            return false;
        }
        return frame < 300;
    });
    EXPECT_EQ(level::level.mode, "ispy");
}

}  // namespace
