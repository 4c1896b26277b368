// The map's packing puzzle: the pieces that already lie where they fit stay; for the rest a
// way to cover what is left of the cross is searched from the shapes on the board, and each
// piece is dragged by one of its visible squares to its place in that cover.
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "level/level.h"
#include "puzzle_solvers.h"
#include "puzzles/map2_puzzle.h"
#include "walk_steps.h"

namespace play {

namespace {

using puzzles::map2;
using puzzles::Map2Piece;
using puzzles::Map2Puzzle;

constexpr int columns = Map2Puzzle::columns, rows = Map2Puzzle::rows;
constexpr float cell = Map2Puzzle::cell;

// The pieces can be dragged this far from the grid's origin, in whole cells.
constexpr float left_reach = -200, right_reach = 200, top_reach = -45, bottom_reach = 360;

using Cover = std::array<std::array<int, columns>, rows>;  // the piece on each cell, or -1

struct Place {
    int dx = 0, dy = 0;  // the piece's offset in cells
};

template <typename Visit>
void for_each_cell(const Map2Piece& piece, Visit visit) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            if (piece.shape[static_cast<size_t>(r)][static_cast<size_t>(c)]) visit(r, c);
        }
    }
}

Map2Piece at(const Map2Piece& piece, Place place) {
    Map2Piece moved = piece;
    moved.x = cell * static_cast<float>(place.dx);
    moved.y = cell * static_cast<float>(place.dy);
    return moved;
}

bool on_figure(int column, int row) {
    return column >= 0 && column < columns && row >= 0 && row < rows &&
           puzzles::map2_figure[static_cast<size_t>(row)][static_cast<size_t>(column)] == 1;
}

// Lays the piece on the cover at the place, where the puzzle reads its squares to lie; false
// (and nothing changed) when a square would fall off the cross or onto another piece.
bool lay(Cover& cover, int k, const Map2Piece& piece) {
    bool free = true;
    for_each_cell(piece, [&](int r, int c) {
        const int column = puzzles::map2_grid_column(piece, c);
        const int row = puzzles::map2_grid_row(piece, r);
        free = free && on_figure(column, row) &&
               cover[static_cast<size_t>(row)][static_cast<size_t>(column)] < 0;
    });
    if (!free) return false;
    for_each_cell(piece, [&](int r, int c) {
        cover[static_cast<size_t>(puzzles::map2_grid_row(piece, r))]
             [static_cast<size_t>(puzzles::map2_grid_column(piece, c))] = k;
    });
    return true;
}

void lift(Cover& cover, int k) {
    for (auto& line : cover) {
        for (int& owner : line) {
            if (owner == k) owner = -1;
        }
    }
}

bool within_reach(Place place) {
    const float x = cell * static_cast<float>(place.dx), y = cell * static_cast<float>(place.dy);
    return x >= left_reach && x <= right_reach && y >= top_reach && y <= bottom_reach;
}

struct Search {
    Cover cover;
    std::array<std::optional<Place>, Map2Puzzle::piece_count> places;
};

// Fills the first open cell of the cross with each unplaced piece in turn, the piece's first
// square on it, and goes on until the cross is covered.
bool cover_rest(Search& search) {
    int open_row = -1, open_column = -1;
    for (int row = 0; row < rows && open_row < 0; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (on_figure(column, row) &&
                search.cover[static_cast<size_t>(row)][static_cast<size_t>(column)] < 0) {
                open_row = row;
                open_column = column;
                break;
            }
        }
    }
    if (open_row < 0) return true;
    for (int k = 0; k < Map2Puzzle::piece_count; ++k) {
        if (search.places[static_cast<size_t>(k)]) continue;
        const Map2Piece& piece = map2.pieces[static_cast<size_t>(k)];
        int first_r = -1, first_c = -1;
        for_each_cell(piece, [&](int r, int c) {
            if (first_r < 0) first_r = r, first_c = c;
        });
        const Place place{open_column - first_c, open_row - first_r};
        if (!within_reach(place) || !lay(search.cover, k, at(piece, place))) continue;
        search.places[static_cast<size_t>(k)] = place;
        if (cover_rest(search)) return true;
        search.places[static_cast<size_t>(k)].reset();
        lift(search.cover, k);
    }
    return false;
}

// Where every piece goes: the ones that fit where they lie keep their place when the rest
// can still be covered around them.
std::optional<Search> plan_cover() {
    for (const bool keep_fitting : {true, false}) {
        Search search;
        for (auto& line : search.cover)
            line.fill(-1);
        for (int k = 0; keep_fitting && k < Map2Puzzle::piece_count; ++k) {
            if (!puzzles::map2_fits(k)) continue;
            const Map2Piece& piece = map2.pieces[static_cast<size_t>(k)];
            const Place place{static_cast<int>(std::lround(piece.x / cell)),
                              static_cast<int>(std::lround(piece.y / cell))};
            if (lay(search.cover, k, at(piece, place)))
                search.places[static_cast<size_t>(k)] = place;
        }
        if (cover_rest(search)) return search;
    }
    return std::nullopt;
}

float square_x(const Map2Piece& piece, int c) {
    return Map2Puzzle::origin_x + cell * static_cast<float>(c) + piece.x;
}
float square_y(const Map2Piece& piece, int r) {
    return Map2Puzzle::origin_y + cell * static_cast<float>(r) + piece.y;
}

// A square of piece k that no piece above it hides, as (row, column); nullopt when all are
// hidden.
std::optional<std::array<int, 2>> visible_square(int k) {
    const Map2Piece& piece = map2.pieces[static_cast<size_t>(k)];
    std::optional<std::array<int, 2>> found;
    for_each_cell(piece, [&](int r, int c) {
        if (found) return;
        const float x = square_x(piece, c), y = square_y(piece, r);
        bool hidden = false;
        for (int above = k + 1; above < Map2Puzzle::piece_count; ++above) {
            const Map2Piece& top = map2.pieces[static_cast<size_t>(above)];
            for_each_cell(top, [&](int tr, int tc) {
                hidden = hidden || (std::fabs(square_x(top, tc) - x) <= 17 &&
                                    std::fabs(square_y(top, tr) - y) <= 17);
            });
        }
        if (!hidden) found = std::array<int, 2>{r, c};
    });
    return found;
}

bool at_place(const Map2Piece& piece, Place place) {
    return std::fabs(piece.x - cell * static_cast<float>(place.dx)) < 1 &&
           std::fabs(piece.y - cell * static_cast<float>(place.dy)) < 1;
}

void place_pieces(Walker& walker, int drags_left) {
    walker.then([&walker, drags_left] {
        if (map2.success_timer > 0 || level::level.mode != "quest") return true;
        if (drags_left == 0) {
            walker.fail("the map's pieces do not cover the cross");
            return true;
        }
        const std::optional<Search> plan = plan_cover();
        if (!plan) {
            walker.fail("no way to cover the map's cross with the pieces as they lie");
            return true;
        }
        for (int k = Map2Puzzle::piece_count - 1; k >= 0; --k) {
            const Map2Piece& piece = map2.pieces[static_cast<size_t>(k)];
            const Place place = *plan->places[static_cast<size_t>(k)];
            if (at_place(piece, place)) continue;
            const std::optional<std::array<int, 2>> square = visible_square(k);
            if (!square) continue;
            const auto [r, c] = *square;
            const float from_x = square_x(piece, c), from_y = square_y(piece, r);
            const Point from{static_cast<int>(std::lround(from_x)),
                             static_cast<int>(std::lround(from_y))};
            const float to_x =
                static_cast<float>(from.x) + cell * static_cast<float>(place.dx) - piece.x;
            const float to_y =
                static_cast<float>(from.y) + cell * static_cast<float>(place.dy) - piece.y;
            const Point to{static_cast<int>(std::lround(to_x)),
                           static_cast<int>(std::lround(to_y))};
            walker.first([&walker, from, to, drags_left] {
                walker.drag(from, to, 10, 5);
                walker.pause_frames(3);
                place_pieces(walker, drags_left - 1);
            });
            return true;
        }
        walker.fail("every piece still off its place is hidden under another");
        return true;
    });
}

}  // namespace

void solve_map2(Walker& walker) {
    place_pieces(walker, 40);
}

}  // namespace play
