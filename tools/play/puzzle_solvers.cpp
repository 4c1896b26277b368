/*
 * Finds the function that plans a puzzle's moves by comparing its name, exactly and in order, with
 * the rows of one table.
 */
#include "puzzle_solvers.h"

namespace play {

namespace {

struct NamedSolver {
    const char* puzzle;
    PuzzleSolver solve;
};

// A new solver needs a row here; without one solver_of returns nullptr for its name.
const NamedSolver solvers[] = {
    {"trans", solve_trans},
    {"osafe", solve_osafe},
    {"luk", solve_luk},
    {"unlock", solve_unlock},
    {"tent", solve_tent},
    {"photo", solve_photo},
    {"bottle2", solve_bottle2},
    {"statue", solve_statue},
    {"maze", solve_maze},
    {"lazer", solve_lazer},
    {"map2", solve_map2},
    {"micro1", solve_micro1},
};

}  // namespace

PuzzleSolver solver_of(const std::string& puzzle) {
    for (const NamedSolver& solver : solvers) {
        if (puzzle == solver.puzzle) return solver.solve;
    }
    return nullptr;
}

}  // namespace play
