// The fountain court's exchange of stones: a click on the band swaps its stone with the
// special one, a cell off the band does nothing, the whole exchange wins, and the board stays
// as it was left when the scene starts again.
#include <gtest/gtest.h>

#include <utility>

#include "core/scene_still.h"
#include "level/level.h"
#include "level/level_start.h"
#include "level/messages.h"
#include "puzzle_fixture.h"
#include "puzzles/puzzle_flow.h"
#include "puzzles/statue_puzzle.h"
#include "scene_fixture.h"

namespace {

using puzzle_fixture::fade_frames;
using puzzle_fixture::Pointer;
using puzzle_fixture::window;
using puzzles::statue;
using scene_fixture::plays_of;
using scene_fixture::SceneGame;

void click_cell(Pointer& pointer, int column, int row) {
    pointer.click(static_cast<int>(puzzles::statue_cell_x(column)),
                  static_cast<int>(puzzles::statue_cell_y(row)));
}

TEST(StatuePuzzle, AClickOnTheBandSwapsWithTheSpecialStoneAndTheBoardOutlivesTheScene) {
    SceneGame game;
    Pointer pointer;
    int stage = 0;
    game.play([&](long frame) {
        const bool idle = pointer.step();
        if (frame == 1) puzzle_fixture::open_as_in("scene8", "q_statue");
        if (frame < 1 + fade_frames || !idle) return frame < 600;
        switch (stage++) {
            case 0:
                window("wnd_imes").show = false;
                EXPECT_EQ(statue.stones, puzzles::statue_start);
                click_cell(pointer, 2, 2);  // the special stone's own cell
                click_cell(pointer, 0, 4);  // off the band
                click_cell(pointer, 1, 3);  // a stone of the second kind
                break;
            case 1: {
                EXPECT_EQ(plays_of("move"), 2);
                puzzles::StatueGrid expected = puzzles::statue_start;
                std::swap(expected[1][3], expected[2][2]);
                EXPECT_EQ(statue.stones, expected);
                // The scene starts again: its puzzle keeps the stones as they lie.
                puzzles::puzzle_close();
                level::start_level(-1);
                break;
            }
            case 2:
                if (window("wnd_mes").opacity == 255) level::message_ok();
                if (core::scene_frozen || window("puz_q_statue").visible) {
                    --stage;
                    break;
                }
                puzzle_fixture::open_as_in("scene8", "q_statue");
                break;
            case 3:
                if (window("puz_q_statue").opacity < 255) {
                    --stage;
                    break;
                }
                EXPECT_EQ(statue.stones[1][3], 2);
                EXPECT_EQ(statue.stones[2][2], 3);
                return false;
        }
        return frame < 600;
    });
    EXPECT_EQ(stage, 4);
}

TEST(StatuePuzzle, TheTwoKindsTradedWithTheSpecialStoneInTheMiddleWinAfterThreeSeconds) {
    SceneGame game;
    Pointer pointer;
    long solved_at = -1;
    game.play([&](long frame) {
        pointer.step();
        if (frame == 1) puzzle_fixture::open_as_in("scene8", "q_statue");
        if (frame == 1 + fade_frames) {
            window("wnd_imes").show = false;
            // One swap from the goal: the special stone a cell off the middle.
            statue.stones = puzzles::statue_goal;
            std::swap(statue.stones[2][2], statue.stones[2][3]);
            click_cell(pointer, 2, 2);
        }
        if (frame == 3 + fade_frames) {
            EXPECT_TRUE(puzzles::statue_solved());
            EXPECT_EQ(plays_of("sad"), 1);
            solved_at = frame - 1;
            click_cell(pointer, 1, 3);
        }
        if (frame == 5 + fade_frames) EXPECT_TRUE(puzzles::statue_solved()) << "no more swaps";
        if (level::level.mode == "ispy") {
            EXPECT_NEAR(frame - solved_at, 31, 2);
            EXPECT_TRUE(window("demo_statue").show);
            return false;
        }
        return frame < 300;
    });
    EXPECT_EQ(level::level.mode, "ispy");
}

}  // namespace
