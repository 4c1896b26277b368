// The beacon's lens: cell by cell, the tile that belongs in a cell is found among the cells
// after it and the two are swapped, one click on each.
#include <cmath>
#include <cstddef>

#include "puzzle_solvers.h"
#include "puzzles/lazer_puzzle.h"
#include "walk_steps.h"

namespace play {

namespace {

Point cell_centre(int cell) {
    return {static_cast<int>(std::lround(puzzles::lazer_cell_x(cell))),
            static_cast<int>(std::lround(puzzles::lazer_cell_y(cell)))};
}

// The cell that holds the section wanted in `cell`, or -1 when it is already there.
int holder_of_wanted(int cell) {
    if (puzzles::lazer_in_place(cell)) return -1;
    const auto wanted = puzzles::lazer_goal[static_cast<size_t>(cell)];
    for (int other = cell + 1; other < puzzles::LazerPuzzle::cell_count; ++other) {
        if (puzzles::lazer.tiles[static_cast<size_t>(other)] == wanted) return other;
    }
    return -1;
}

void swap_tiles(Walker& walker, int swaps_left) {
    walker.then([&walker, swaps_left] {
        if (puzzles::lazer_solved()) return true;
        if (swaps_left == 0) {
            walker.fail("the beam's path does not come whole");
            return true;
        }
        for (int cell = 0; cell < puzzles::LazerPuzzle::cell_count; ++cell) {
            const int holder = holder_of_wanted(cell);
            if (holder < 0) continue;
            walker.first([&walker, cell, holder, swaps_left] {
                click_at(walker, cell_centre(holder));
                click_at(walker, cell_centre(cell));
                swap_tiles(walker, swaps_left - 1);
            });
            return true;
        }
        walker.fail("a tile is out of place and its section is nowhere on the board");
        return true;
    });
}

}  // namespace

void solve_lazer(Walker& walker) {
    swap_tiles(walker, 24);
}

}  // namespace play
