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

// The lens shows the altered picture a little above and left of the pointer's tip: the
// square of "p_pic2" whose top-left corner is `source`, drawn centred on `centre`.
struct TentLensView {
    float source_x, source_y, centre_x, centre_y;
};
constexpr float tent_lens_size = 96;
constexpr TentLensView tent_lens_view(float pointer_x, float pointer_y) {
    return {pointer_x - 280, pointer_y - 164, pointer_x - 20, pointer_y - 32};
}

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
