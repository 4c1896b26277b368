// The seal of the temple: reads where each dial points and where its mark on the board is,
// finds the fewest arrow halves that bring all four to their marks, and presses them one at a
// time, each once the dials have come to rest.
#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <queue>
#include <string>

#include "puzzle_solvers.h"
#include "puzzles/unlock_puzzle.h"
#include "walk_steps.h"

namespace play {

namespace {

using puzzles::unlock;
using puzzles::UnlockMove;
using puzzles::UnlockPuzzle;

// Each dial in eighths of a turn, 0 to 7.
using Eighths = std::array<int, UnlockPuzzle::dial_count>;

int eighths_of(float degrees) {
    const long turns = std::lround(degrees / 45);
    return static_cast<int>(((turns % 8) + 8) % 8);
}

Eighths dials_read() {
    Eighths dials{};
    for (size_t dial = 0; dial < dials.size(); ++dial)
        dials[dial] = eighths_of(unlock.dial_shown[dial]);
    return dials;
}

Eighths marks_read() {
    Eighths marks{};
    for (size_t dial = 0; dial < marks.size(); ++dial)
        marks[dial] =
            eighths_of(static_cast<float>(puzzles::unlock_opening_angle(static_cast<int>(dial))));
    return marks;
}

Eighths moved(Eighths dials, const UnlockMove& move) {
    const int step = move.turn > 0 ? 1 : 7;
    for (size_t dial = 0; dial < dials.size(); ++dial) {
        if (move.dials[dial]) dials[dial] = (dials[dial] + step) % 8;
    }
    return dials;
}

// The first half to press on a shortest way from the dials to their marks, or nullptr when
// there is none (or nothing is left to do).
const UnlockMove* first_move(const Eighths& from, const Eighths& to) {
    std::map<Eighths, const UnlockMove*> first_of;
    std::queue<Eighths> frontier;
    first_of[from] = nullptr;
    frontier.push(from);
    while (!frontier.empty()) {
        const Eighths dials = frontier.front();
        frontier.pop();
        if (dials == to) return first_of[dials];
        for (const UnlockMove& move : puzzles::unlock_moves()) {
            const Eighths next = moved(dials, move);
            if (first_of.count(next)) continue;
            first_of[next] = dials == from ? &move : first_of[dials];
            frontier.push(next);
        }
    }
    return nullptr;
}

bool dials_at_rest() {
    for (size_t dial = 0; dial < UnlockPuzzle::dial_count; ++dial) {
        if (std::fabs(unlock.dial_shown[dial] - unlock.dial_target[dial]) > 0.5f) return false;
    }
    return unlock.turn_speed >= UnlockPuzzle::rest_speed;
}

Point centre_of(const UnlockMove& move) {
    const puzzles::UnlockArrow& arrow = puzzles::unlock_arrows()[static_cast<size_t>(move.arrow)];
    return {static_cast<int>(arrow.x), static_cast<int>(arrow.y + (move.upper ? -32 : 32))};
}

void turn_dials(Walker& walker, int presses_left) {
    walker.wait_for("the dials to come to rest", 5, dials_at_rest, [] {
        return "the first dial at " + std::to_string(unlock.dial_shown[0]) + " degrees";
    });
    walker.then([&walker, presses_left] {
        if (puzzles::unlock_solved()) return true;
        const UnlockMove* move = first_move(dials_read(), marks_read());
        if (!move || presses_left == 0) {
            walker.fail("the dials do not come to their marks");
            return true;
        }
        walker.first([&walker, move, presses_left] {
            click_at(walker, centre_of(*move));
            turn_dials(walker, presses_left - 1);
        });
        return true;
    });
}

}  // namespace

void solve_unlock(Walker& walker) {
    turn_dials(walker, 32);
}

}  // namespace play
