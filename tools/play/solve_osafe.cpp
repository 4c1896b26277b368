// The safe's lock: each disc that is not yet locked on its place is dragged there from where
// it lies, and held a moment so that a disc in the way is shoved off before it is let go.
#include <cmath>
#include <cstddef>

#include "level/level.h"
#include "puzzle_solvers.h"
#include "puzzles/osafe_puzzle.h"
#include "walk_steps.h"

namespace play {

namespace {

using puzzles::osafe;
using puzzles::OsafePuzzle;

Point on_screen(float x, float y) {
    return {512 + static_cast<int>(std::lround(x)), 384 + static_cast<int>(std::lround(y))};
}

// The first disc off its place, or -1 when every disc is locked at home.
int disc_to_move() {
    for (int k = 0; k < OsafePuzzle::count; ++k) {
        if (!osafe.pieces[static_cast<size_t>(k)].locked) return k;
    }
    return -1;
}

void place_discs(Walker& walker, int drags_left) {
    walker.then([&walker, drags_left] {
        const int k = disc_to_move();
        if (k < 0 || osafe.success_timer > 0 || level::level.mode != "quest") return true;
        if (drags_left == 0) {
            walker.fail("the discs do not come home");
            return true;
        }
        const puzzles::OsafePiece& disc = osafe.pieces[static_cast<size_t>(k)];
        const Point from = on_screen(disc.piece_x, disc.piece_y);
        const Point to = on_screen(puzzles::osafe_place_x(k), puzzles::osafe_place_y(k));
        walker.first([&] {
            walker.drag(from, to, 10, 20);
            walker.pause_frames(5);
            place_discs(walker, drags_left - 1);
        });
        return true;
    });
}

}  // namespace

void solve_osafe(Walker& walker) {
    place_discs(walker, 40);
}

}  // namespace play
