// The radio board: every tile turned upright, a click a quarter turn.
#include <cstddef>

#include "puzzle_solvers.h"
#include "puzzles/trans_puzzle.h"
#include "walk_steps.h"

namespace play {

namespace {

// Each step clicks one tile and queues the next step, so the turns are read afresh after every
// click.
void turn_tiles(Walker& walker, int clicks_left) {
    walker.then([&walker, clicks_left] {
        if (puzzles::trans_solved()) return true;
        if (clicks_left == 0) {
            walker.fail("the tiles do not come upright");
            return true;
        }
        for (int i = 0; i < 16; ++i) {
            if (puzzles::trans.cells[static_cast<size_t>(i)].turns % 4 == 0) continue;
            walker.first([&] {
                // Four tiles to a row, 128 pixels apart: tile 6 is column 2, row 1, clicked at
                // (576, 320).
                click_at(walker, {320 + 128 * (i % 4), 192 + 128 * (i / 4)});
                turn_tiles(walker, clicks_left - 1);
            });
            break;
        }
        return true;
    });
}

}  // namespace

void solve_trans(Walker& walker) {
    // Sixteen tiles at three quarter turns each need at most 48 clicks.
    turn_tiles(walker, 64);
}

}  // namespace play
