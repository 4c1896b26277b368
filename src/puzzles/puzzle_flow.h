#pragma once
// What every puzzle shares: opening its window over the frozen scene, the help text,
// closing (the board stays as it was), the skip, and the completion that leads to the
// scene's picture and its hidden-object search.
#include <string>

#include "puzzles/puzzle_table.h"

namespace puzzles {

// The click on a puzzle hotspot; names that are no puzzle's do nothing.
void open_puzzle(const std::string& quest_name);
// The help text of the scene's puzzle, unless an info message is still on screen.
void puzzle_help();
void puzzle_close();
// The picture scene after a completed puzzle.
void demo_begin();
void demo_continue();

// The frame contract's parts that every puzzle's own frame handler calls, in this order.
//
// True once after each level start: the puzzle deals a fresh board and zeroes its timers.
// The help text comes up with it.
bool take_fresh_board();
// The puzzle window's opacity, rounded: everything is drawn with it and input is taken only
// at 255.
int window_alpha(const PuzzleInfo& puzzle);
// The skip mark of the skip button: when it is set, the puzzle counts as solved and its
// success timer lies beyond every success delay, so it completes in this very frame
// without its solve sounds.
bool skipped(float& success_timer);
// The win test's end, at full opacity only: a skip counts as solved, an unsolved board keeps
// its success timer at 0 and a solved one counts the milliseconds since. True in the frame
// the board turns solved (not skipped), when the puzzle plays its solve sounds.
bool count_success(bool solved, int alpha, float& success_timer);
// Closes the solved puzzle, switches the scene to its search and opens the picture scene.
void complete_puzzle(const PuzzleInfo& puzzle);

}  // namespace puzzles
