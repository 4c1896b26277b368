#pragma once
// The fourth chapter's puzzle: the altar's lock of four dials in a square. Four arrows flank
// them, each cut into an upper and a lower half, and each half turns a fixed group of dials
// by an eighth of a turn one way or the other. The lock opens when all four dials rest at
// their opening angles at once.
#include <array>
#include <span>

namespace puzzles {

struct UnlockPuzzle {
    static constexpr int dial_count = 4;
    static constexpr float success_delay_ms = 5000;
    // The dials' easing rate at rest; a click drops it to 0 and it climbs back by 5 a
    // second, so the next click is taken at 5, a second later.
    static constexpr float rest_speed = 8;
    static constexpr float click_speed = 5;

    // Whole degrees, never wrapped: a dial may stand at 1125 or -405.
    std::array<float, dial_count> dial_target{};
    std::array<float, dial_count> dial_shown{};  // eases towards the target
    float turn_speed = rest_speed;
    float success_timer = 0;    // ms since solved; 0 while unsolved
    double last_stream_ms = 0;  // engine clock of the last step of the glowing stream
};

extern UnlockPuzzle unlock;

struct UnlockArrow {
    float x, y;   // centre of the arrow and of its 128 x 128 square
    float angle;  // the left arrows point right (0), the right arrows left (180)
};

// One half of an arrow and the dials it turns.
struct UnlockMove {
    int arrow;   // index into unlock_arrows()
    bool upper;  // the upper half (y from the centre line up) or the lower one
    std::array<bool, UnlockPuzzle::dial_count> dials;
    float turn;         // degrees added to each dial of the group
    const char* light;  // the hover light drawn over the arrow
};

std::span<const UnlockArrow> unlock_arrows();
std::span<const UnlockMove> unlock_moves();
// The half under the point, or nullptr: borders excluded, so the centre line hits neither.
const UnlockMove* unlock_move_at(float x, float y);
// Degrees from 0 to 359 at which each dial opens.
int unlock_opening_angle(int dial);

// The start position: dial 0 at 270, the others at 90, at rest.
void deal_unlock_board();
// Each dial's shown angle, to the nearest degree, at its opening angle modulo 360.
bool unlock_solved();
// The draw handler of "puz_q_unlock".
void unlock_frame();

}  // namespace puzzles
