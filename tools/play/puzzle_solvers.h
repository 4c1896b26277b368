#pragma once
// The walker's puzzle solvers, one file each (solve_NAME.cpp): each plans the clicks and
// drags that solve its puzzle, chosen from what the open puzzle shows, as a player would.
#include <string>

#include "walkthrough.h"

namespace play {

// Plans the moves for the puzzle open on screen; they run before what was queued after.
using PuzzleSolver = void (*)(Walker& walker);

// The solver of the puzzle named as in the puzzle table, or nullptr for a name that is none.
PuzzleSolver solver_of(const std::string& puzzle);

void solve_trans(Walker& walker);
void solve_osafe(Walker& walker);
void solve_luk(Walker& walker);
void solve_unlock(Walker& walker);
void solve_tent(Walker& walker);
void solve_photo(Walker& walker);
void solve_bottle2(Walker& walker);
void solve_statue(Walker& walker);
void solve_maze(Walker& walker);
void solve_lazer(Walker& walker);
void solve_map2(Walker& walker);
void solve_micro1(Walker& walker);

}  // namespace play
