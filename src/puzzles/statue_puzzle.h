#pragma once
// The fountain court's puzzle: on a diagonal band of a 5 x 5 grid, nine stones of one kind
// fill the upper left and nine of the other the lower right, with a special stone between.
// A click on any cell of the band swaps its stone with the special stone; the two kinds must
// trade places with the special stone back in the middle. The board is never dealt again:
// it stays as the player left it for the whole run.
#include <array>
#include <cstdint>

namespace puzzles {

// By column, rows 0 to 4: 0 lies off the band, 1 and 3 are the two kinds, 2 the special one.
using StatueGrid = std::array<std::array<std::uint8_t, 5>, 5>;

constexpr StatueGrid statue_goal = {
    {{3, 3, 3, 0, 0}, {3, 3, 3, 1, 0}, {3, 3, 2, 1, 1}, {0, 3, 1, 1, 1}, {0, 0, 1, 1, 1}}};
constexpr StatueGrid statue_start = {
    {{1, 1, 1, 0, 0}, {1, 1, 1, 3, 0}, {1, 1, 2, 3, 3}, {0, 1, 3, 3, 3}, {0, 0, 3, 3, 3}}};

struct StatuePuzzle {
    static constexpr float success_delay_ms = 3000;
    StatueGrid stones = statue_start;
    float spark_x = 512, spark_y = 384;
    float success_timer = 0;
};

extern StatuePuzzle statue;

// A new opening after a level start: the timers and sparks begin again, the stones do not.
void reset_statue_board();
float statue_cell_x(int column);
float statue_cell_y(int row);
bool statue_solved();
// The draw handler of "puz_q_statue".
void statue_frame();

}  // namespace puzzles
