#pragma once
// The beacon hall's puzzle: twelve tiles in a 3 x 4 grid, each carrying a section of the
// beam's path. A click selects a tile, the next swaps it with the tile clicked; the path is
// whole when every section lies in its place. Tiles in place glitter.
#include <array>
#include <cstdint>

namespace puzzles {

struct LazerPuzzle {
    static constexpr int columns = 3, rows = 4, cell_count = columns * rows;
    static constexpr float success_delay_ms = 4000;

    std::array<std::uint8_t, cell_count> tiles{};  // the section, 1 to 12, in each cell
    std::int32_t selected = -1;                    // the selected cell, or -1
    double last_glow_ms = 0;                       // engine clock of the last glitter
    float success_timer = 0;                       // ms since solved; 0 while unsolved
};

extern LazerPuzzle lazer;
// The puzzle's own particle system: the glitter of tiles in place and the beam.
constexpr int lazer_particles = 12;

// Cell by cell, row by row: the deal every opening after a level start begins with, and the
// whole path.
constexpr std::array<std::uint8_t, LazerPuzzle::cell_count> lazer_start = {9,  3, 2, 11, 7,  4,
                                                                           12, 5, 8, 1,  10, 6};
constexpr std::array<std::uint8_t, LazerPuzzle::cell_count> lazer_goal = {2, 1, 3,  4, 5, 11,
                                                                          6, 7, 12, 8, 9, 10};

void deal_lazer_board();
// A cell's centre on the screen.
float lazer_cell_x(int cell);
float lazer_cell_y(int cell);
bool lazer_in_place(int cell);
bool lazer_solved();
// The draw handler of "puz_q_lazer".
void lazer_frame();

}  // namespace puzzles
