// The walker's solver of the fountain court's stones reads the board as it lies: the stones
// keep their places for the whole run, so a later visit starts from wherever the player left
// them, not from the first arrangement.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "harness/headless_game.h"
#include "puzzles/statue_puzzle.h"
#include "walk_fixture.h"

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
    harness::HeadlessGame game;
    walk_fixture::play_walk(game, walk_fixture::steps_of(walk_fixture::walkthrough_of(8)), 8);
    EXPECT_EQ(statue.stones, puzzles::statue_goal);
}

}  // namespace
