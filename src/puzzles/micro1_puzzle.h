#pragma once
// The laboratory's puzzle: three culture dishes, each labelled with a number. A dish put
// under the microscope comes into focus when the three knobs add up to its number; the
// puzzle is solved when all three are done.
#include <array>
#include <cstdint>

namespace puzzles {

struct Micro1Puzzle {
    static constexpr int dish_count = 3;
    static constexpr int knob_count = 3;
    static constexpr float success_delay_ms = 1000;

    std::int32_t stage = 0;  // the dish under the microscope, 1 to 3; 0 when none is
    std::array<bool, dish_count> done{};
    int last_done = 0;                             // the dish finished most recently, or 0
    std::array<int, knob_count> knob_positions{};  // a click lowers one, wrapping round
    float success_timer = 0;                       // ms since solved; 0 while unsolved
};

extern Micro1Puzzle micro1;

// The dishes' numbers, left to right.
constexpr std::array<int, Micro1Puzzle::dish_count> micro1_targets = {-188, 206, -13};

void deal_micro1_board();
// How many positions a knob (0 to 2) has, and its value at one of them.
int micro1_knob_positions(int knob);
int micro1_knob_value(int knob, int position);
// The sum of the three knobs' current values.
int micro1_reading();
bool micro1_solved();
// The draw handler of "puz_q_micro1".
void micro1_frame();

}  // namespace puzzles
