#pragma once

namespace puzzles {

// The handlers of the puzzle windows, their buttons and picture scenes, and the scene's way
// into a puzzle.
void register_puzzle_handlers();

}  // namespace puzzles
