// The walker's solver of the fountain court's stones reads the board as it lies: the stones
// keep their places for the whole run, so a later visit starts from wherever the player left
// them, not from the first arrangement.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/headless.h"
#include "harness/headless_game.h"
#include "puzzles/statue_puzzle.h"
#include "start_profile.h"
#include "walkthrough.h"

namespace {

using puzzles::statue;

// The board after a player's clicks on the given cells, each swapping with the special stone.
puzzles::StatueGrid after_clicks(std::initializer_list<std::pair<int, int>> cells) {
    puzzles::StatueGrid board = puzzles::statue_start;
    for (const auto& [column, row] : cells) {
        for (auto& stones : board) {
            for (auto& stone : stones) {
                if (stone == 2) std::swap(stone, board[column][row]);
            }
        }
    }
    return board;
}

TEST(StatueSolver, FinishesTheChapterFromABoardAPlayerLeftHalfExchanged) {
    statue.stones = after_clicks({{0, 0}, {4, 4}, {1, 3}, {3, 1}, {2, 0}, {0, 2}, {4, 2}, {2, 4}});
    ASSERT_NE(statue.stones, puzzles::statue_start);
    const play::WalkParse walk = play::parse_walkthrough(
        harness::read_file(std::string(QUILLMOOR_SOURCE_DIR) + "/tests/walkthroughs/chapter8.txt"));
    ASSERT_EQ(walk.error, "");
    harness::HeadlessGame game;
    ASSERT_TRUE(play::write_start_profile(game.app_data_dir(), "Walker", 8));
    play::Walker walker(walk.steps, {.profile = "Walker"});
    game.run([&](long frame) {
        if (frame == 0) engine::headless::set_rasterising(false);
        return frame < 30000 && walker.feed(frame);
    });
    for (const std::string& failure : walker.failures())
        ADD_FAILURE() << failure;
    EXPECT_TRUE(walker.finished());
    EXPECT_EQ(statue.stones, puzzles::statue_goal);
}

}  // namespace
