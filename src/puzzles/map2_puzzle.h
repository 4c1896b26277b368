#pragma once
// The map room's puzzle: a figure on a grid of 8 x 12 cells (a ring on a cross-bar and a
// long stem) covered exactly by eleven pieces of four cells each, dragged with the mouse and
// locking to the grid where they fit.
#include <array>
#include <cstdint>

namespace puzzles {

using Map2Shape = std::array<std::array<std::uint8_t, 3>, 3>;  // rows of cells, 1 = a cell

struct Map2Piece {
    float x = 0, y = 0;  // offset from the grid's origin, in pixels
    float grab_dx = 0, grab_dy = 0;
    bool dragging = false;
    std::uint32_t colour = 0;
    Map2Shape shape{};
};

struct Map2Puzzle {
    static constexpr int columns = 8, rows = 12, cell = 32, piece_count = 11;
    static constexpr float origin_x = 502, origin_y = 204;
    static constexpr float success_delay_ms = 1000;
    std::array<Map2Piece, piece_count> pieces;
    float success_timer = 0;
};

extern Map2Puzzle map2;

// The figure, row by row.
extern const std::array<std::array<std::uint8_t, Map2Puzzle::columns>, Map2Puzzle::rows>
    map2_figure;

void deal_map2_board();
// The grid cell a piece's shape cell (row, column) lies on: whole numbers, maybe off the grid.
int map2_grid_column(const Map2Piece& piece, int column);
int map2_grid_row(const Map2Piece& piece, int row);
// The piece lies wholly on the figure, on no cell of another piece.
bool map2_fits(int piece);
bool map2_solved();
// The draw handler of "puz_q_map2".
void map2_frame();

}  // namespace puzzles
