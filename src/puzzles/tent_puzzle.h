#pragma once
// The frozen camp's puzzle: spot the seven differences. Wherever the pointer goes over the
// picture, a lens shows the altered picture beneath it; a click near a difference marks it
// with a ring, and a counter shows how many are found.
#include <array>

namespace puzzles {

struct TentDifference {
    int x, y;  // its centre on the screen
};

constexpr std::array<TentDifference, 7> tent_differences = {
    {{329, 251}, {346, 526}, {436, 505}, {470, 391}, {739, 273}, {782, 539}, {529, 513}}};

struct TentPuzzle {
    static constexpr float hit_radius = 24;
    std::array<bool, tent_differences.size()> found{};
};

extern TentPuzzle tent;

void deal_tent_board();
int tent_found_count();
// The draw handler of "puz_q_tent".
void tent_frame();

}  // namespace puzzles
