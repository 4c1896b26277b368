#pragma once
// What the scene hands to the floors above it: the puzzles and the storm sequence register
// their entry points here at start-up, so the level never includes them. An entry point that
// nobody registered does nothing and says so once in the log.
#include <functional>
#include <string>

namespace level {

struct LevelHooks {
    // Opens the puzzle window of a hotspot ("q_trans" .. "q_micro1") over the frozen scene.
    std::function<void(const std::string& quest_name)> open_puzzle;
    // One frame of the storm that ends the first chapter; true from the frame it has finished.
    std::function<bool()> storm_frame;
    // Makes the next storm_frame start the sequence from its beginning.
    std::function<void()> restart_storm;
};

extern LevelHooks hooks;

void open_puzzle(const std::string& quest_name);
bool storm_frame();
void restart_storm();

}  // namespace level
