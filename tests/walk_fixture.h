#pragma once
// A walk as the tests play it: the walkthroughs' steps read from tests/walkthroughs/, and a
// walk played headless at the game's own sixty frames a second, undrawn (the walker reads the
// scene, not the screen), from the profile of a player who has just finished the chapter
// before.
#include <string>
#include <vector>

#include "harness/headless_game.h"
#include "walkthrough.h"

namespace walk_fixture {

// The path of tests/walkthroughs/chapterN.txt, and its steps; a step the parser cannot read
// fails the test.
std::string walkthrough_of(int chapter);
std::vector<play::WalkStep> steps_of(const std::string& path);

// Plays the steps for at most frame_limit frames, every failure of the walk a failure of the
// test; the frames run, or -1 when the starting profile could not be written.
long play_walk(harness::HeadlessGame& game, const std::vector<play::WalkStep>& steps, int chapter,
               long frame_limit = 30000);

}  // namespace walk_fixture
