/*
 * Lets the player drag eleven four-cell pieces onto a grid figure and finishes once they all fit.
 * Positions are pixel offsets from the grid's origin in the shared map2; no occupancy table is
 * kept, and the cell under each shape square is worked out afresh whenever it is needed. map2_fits
 * is the one test behind both snapping and winning. A frame draws the figure and pieces first and
 * handles the mouse afterwards, so a move shows in the next frame, and then feeds the solved state
 * to a success timer.
 */
#include "puzzles/map2_puzzle.h"

#include <algorithm>
#include <cmath>

#include "core/frame_state.h"
#include "engine/input.h"
#include "gui/hit_tests.h"
#include "puzzles/puzzle_flow.h"
#include "puzzles/puzzle_table.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/sounds.h"

namespace puzzles {

Map2Puzzle map2;

// The ones add up to 44, exactly eleven pieces of four cells. map2_solved relies on this, so a
// change to the figure or to a shape must keep the two totals equal.
const std::array<std::array<std::uint8_t, Map2Puzzle::columns>, Map2Puzzle::rows> map2_figure = {{
    {0, 0, 1, 1, 1, 1, 0, 0},
    {0, 1, 1, 0, 0, 1, 1, 0},
    {0, 1, 0, 0, 0, 0, 1, 0},
    {0, 1, 1, 0, 0, 1, 1, 0},
    {0, 0, 1, 1, 1, 1, 0, 0},
    {1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1},
    {0, 0, 0, 1, 1, 0, 0, 0},
    {0, 0, 0, 1, 1, 0, 0, 0},
    {0, 0, 0, 1, 1, 0, 0, 0},
    {0, 0, 0, 1, 1, 0, 0, 0},
    {0, 0, 0, 1, 1, 0, 0, 0},
}};

namespace {

// Limits on a piece's offset, not on screen positions: with the grid's origin at (502, 204), x may
// run from 302 to 702 on the screen and y from 159 to 564.
constexpr float left_bound = -200, right_bound = 200, top_bound = -45, bottom_bound = 360;

struct PieceStart {
    Map2Shape shape;
    std::uint32_t colour;
    float x, y;
};

// The array order is also the stacking order: later pieces are drawn over earlier ones and are
// tried first for a click.
constexpr std::array<PieceStart, Map2Puzzle::piece_count> starts = {{
    {{{{0, 1, 1}, {1, 1, 0}, {0, 0, 0}}}, 0xFFAAFF88, -180, -30},
    {{{{1, 1, 0}, {0, 1, 1}, {0, 0, 0}}}, 0xFFFF0000, -180, 50},
    {{{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}}, 0xFFFFFF00, -85, 310},
    {{{{0, 1, 0}, {1, 1, 0}, {1, 0, 0}}}, 0xFF0000FF, -180, 130},
    {{{{0, 1, 1}, {1, 1, 0}, {0, 0, 0}}}, 0xFFAA00FF, -180, 230},
    {{{{1, 1, 0}, {1, 1, 0}, {0, 0, 0}}}, 0xFFFFAA00, -70, -10},
    {{{{1, 0, 0}, {1, 1, 1}, {0, 0, 0}}}, 0xFF00AAFF, -190, 300},
    {{{{1, 1, 1}, {0, 0, 1}, {0, 0, 0}}}, 0xFFFF8888, -110, 270},
    {{{{1, 1, 0}, {0, 1, 1}, {0, 0, 0}}}, 0xFF00FF00, -110, 190},
    {{{{1, 1, 0}, {1, 0, 0}, {1, 0, 0}}}, 0xFF44FFFF, 0, 250},
    {{{{0, 1, 0}, {0, 1, 0}, {1, 1, 0}}}, 0xFFAAAAAA, -100, 70},
}};

const PuzzleInfo& info() {
    return *puzzle_of_quest("q_map2");
}

// Whole cells, dropping the remainder as whole-number division does.
int cell_of(float offset) {
    // Integer division cuts towards zero, so 40 gives 1 and -40 gives -1, while everything from
    // -31 to 31 gives 0. Rounding comes first, so 31.6 counts as 32 and gives 1.
    return static_cast<int>(std::lround(offset)) / Map2Puzzle::cell;
}

float cell_centre_x(int column) {
    return Map2Puzzle::origin_x + static_cast<float>(Map2Puzzle::cell * column);
}
float cell_centre_y(int row) {
    return Map2Puzzle::origin_y + static_cast<float>(Map2Puzzle::cell * row);
}

// The range checks must come before the lookup, since a negative index cast to size_t would become
// huge. Callers rely on cells off the grid simply counting as not on the figure.
bool on_figure(int column, int row) {
    return column >= 0 && column < Map2Puzzle::columns && row >= 0 && row < Map2Puzzle::rows &&
           map2_figure[static_cast<size_t>(row)][static_cast<size_t>(column)] == 1;
}

// Hands the visitor row first and column second, while on_figure takes column first, so mind the
// order when passing them on. The visitor cannot stop the loop early.
template <typename Visit>
void for_each_cell(const Map2Piece& piece, Visit visit) {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (piece.shape[static_cast<size_t>(row)][static_cast<size_t>(column)])
                visit(row, column);
        }
    }
}

// The figure's edge cells get a border under the figure's own tiles.
void draw_figure(int alpha) {
    const resources::TColour white = resources::WithAlpha(0xFFFFFFFF, alpha);
    for (int row = 0; row < Map2Puzzle::rows; ++row) {
        for (int column = 0; column < Map2Puzzle::columns; ++column) {
            if (!on_figure(column, row)) continue;
            // Only the four side neighbours count. The cell at column 3, row 5 has figure cells on
            // all four sides and gets no border, while column 2, row 0 gets one because row -1 is
            // off the grid.
            const bool edge = !on_figure(column, row - 1) || !on_figure(column, row + 1) ||
                              !on_figure(column - 1, row) || !on_figure(column + 1, row);
            if (edge)
                resources::DrawImageCentred("p_tileb", white, resources::blend_normal,
                                            cell_centre_x(column), cell_centre_y(row));
        }
    }
    // A second pass over the whole figure, so that no border is drawn over a neighbouring cell's
    // tile.
    for (int row = 0; row < Map2Puzzle::rows; ++row) {
        for (int column = 0; column < Map2Puzzle::columns; ++column) {
            if (on_figure(column, row))
                resources::DrawImageCentred("p_tile1", white, resources::blend_normal,
                                            cell_centre_x(column), cell_centre_y(row));
        }
    }
}

void draw_pieces(int alpha) {
    for (const Map2Piece& piece : map2.pieces) {
        const resources::TColour colour = resources::WithAlpha(piece.colour, alpha);
        for_each_cell(piece, [&](int row, int column) {
            resources::DrawImageCentred("p_tile", colour, resources::blend_normal,
                                        cell_centre_x(column) + piece.x,
                                        cell_centre_y(row) + piece.y);
        });
    }
}

bool pointer_on(const Map2Piece& piece) {
    bool on = false;
    for_each_cell(piece, [&](int row, int column) {
        // The drawing position is the centre of a cell, so taking off 16 gives the corner of its
        // 32-pixel square. Testing square by square keeps the empty corners of the 3 x 3 shape
        // from catching clicks.
        const float x = cell_centre_x(column) + piece.x, y = cell_centre_y(row) + piece.y;
        on = on || gui::mouse_in_rect_closed(x - 16, y - 16, 32, 32);
    });
    return on;
}

// The top piece first: a click over pieces lying on one another takes the top one only.
void handle_pieces(int alpha) {
    bool picked = false;
    for (int k = Map2Puzzle::piece_count - 1; k >= 0; --k) {
        Map2Piece& piece = map2.pieces[static_cast<size_t>(k)];
        if (engine::mouse_released(engine::MOUSE_LEFT)) {
            if (piece.dragging) resources::sounds.PlaySound("pickup_drop_piece", false);
            piece.dragging = false;
        }
        // Adding half a cell before the division snaps to the nearest one: an x of 40 becomes 56 /
        // 32 = 1 and settles at 32, while 50 becomes 66 / 32 = 2 and settles at 64. A piece still
        // held is moved back under the pointer further down, so the snap lasts only once it is let
        // go.
        if (map2_fits(k)) {
            piece.x = static_cast<float>(Map2Puzzle::cell * cell_of(piece.x + 16));
            piece.y = static_cast<float>(Map2Puzzle::cell * cell_of(piece.y + 16));
        }
        const auto mx = static_cast<float>(core::mouse_x), my = static_cast<float>(core::mouse_y);
        if (!picked && core::clicked && alpha == 255 && pointer_on(piece)) {
            picked = true;
            // Remembers where inside the piece it was grabbed, so it does not jump to the pointer.
            // Grabbed at mx = 600 with x = 32, grab_dx is 66; moving the mouse to 640 then gives x
            // = 640 - 502 - 66 = 72.
            piece.grab_dx = mx - Map2Puzzle::origin_x - piece.x;
            piece.grab_dy = my - Map2Puzzle::origin_y - piece.y;
            piece.dragging = true;
            resources::sounds.PlaySound("pickup_drop_piece", false);
        }
        if (piece.dragging && core::mouse_held) {
            piece.x =
                std::clamp(mx - Map2Puzzle::origin_x - piece.grab_dx, left_bound, right_bound);
            piece.y =
                std::clamp(my - Map2Puzzle::origin_y - piece.grab_dy, top_bound, bottom_bound);
        }
    }
}

}  // namespace

// Also drops any drag in progress. The values are given by position, so they must follow the field
// order of Map2Piece.
void deal_map2_board() {
    map2.success_timer = 0;
    for (size_t k = 0; k < map2.pieces.size(); ++k) {
        map2.pieces[k] =
            Map2Piece{starts[k].x, starts[k].y, 0, 0, false, starts[k].colour, starts[k].shape};
    }
}

int map2_grid_column(const Map2Piece& piece, int column) {
    return cell_of(static_cast<float>(Map2Puzzle::cell * column) + piece.x + 16);
}

// The same half-cell shift as in the snapping above, so the cell tested for a fit is the one the
// piece settles on.
int map2_grid_row(const Map2Piece& piece, int row) {
    return cell_of(static_cast<float>(Map2Puzzle::cell * row) + piece.y + 16);
}

// Other pieces block the cells they round to even when they have not snapped or do not fit
// themselves. Two pieces sharing a cell therefore both fail, and neither snaps until one is moved.
bool map2_fits(int k) {
    const Map2Piece& piece = map2.pieces[static_cast<size_t>(k)];
    bool fits = true;
    for_each_cell(piece, [&](int row, int column) {
        const int grid_column = map2_grid_column(piece, column);
        const int grid_row = map2_grid_row(piece, row);
        if (!on_figure(grid_column, grid_row)) fits = false;
        for (int other = 0; other < Map2Puzzle::piece_count; ++other) {
            if (other == k) continue;
            const Map2Piece& them = map2.pieces[static_cast<size_t>(other)];
            for_each_cell(them, [&](int their_row, int their_column) {
                if (map2_grid_column(them, their_column) == grid_column &&
                    map2_grid_row(them, their_row) == grid_row)
                    fits = false;
            });
        }
    });
    return fits;
}

// Checking each piece is enough: 44 cells that all lie on the 44-cell figure without sharing any
// leave no gap.
bool map2_solved() {
    for (int k = 0; k < Map2Puzzle::piece_count; ++k) {
        if (!map2_fits(k)) return false;
    }
    return true;
}

void map2_frame() {
    if (take_fresh_board()) deal_map2_board();
    const int alpha = window_alpha(info());
    resources::DrawImageCentred("p_board", resources::WithAlpha(0xFFFFFFFF, alpha),
                                resources::blend_normal, 512, 384);
    draw_figure(alpha);
    draw_pieces(alpha);
    handle_pieces(alpha);
    count_success(map2_solved(), alpha, map2.success_timer);
    if (alpha == 255 && map2.success_timer >= Map2Puzzle::success_delay_ms) {
        // Zeroed on completion, so the old count cannot pass the threshold again in the next
        // frame.
        map2.success_timer = 0;
        complete_puzzle(info());
    }
}

}  // namespace puzzles
