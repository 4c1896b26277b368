/*
 * Runs and draws a lock of four dials that clicks on arrow halves turn in groups. On each frame
 * unlock_frame deals a new board when asked, draws it, takes a click into the dial targets, eases
 * the shown angles towards them, feeds the glowing stream and tests for the win. Constant tables
 * tie each arrow half to its dials, and one hit test serves both the hover light and the click.
 * The changing state lies in the global unlock, where turn_speed is both the easing rate and the
 * cool-down between clicks.
 */
#include "puzzles/unlock_puzzle.h"

#include <cmath>
#include <string>

#include "core/frame_state.h"
#include "core/random.h"
#include "effects/particle_systems.h"
#include "engine/app.h"
#include "puzzles/puzzle_flow.h"
#include "puzzles/puzzle_table.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/sounds.h"

namespace puzzles {

UnlockPuzzle unlock;

namespace {

constexpr int particles_of_unlock = 14;
constexpr double stream_interval_ms = 50;
constexpr float half_square = 64;
constexpr resources::TColour hover_colour = 0xFF0088FF;
constexpr resources::TColour stream_colour = 0xFF1177FF;
constexpr resources::TColour solved_stream_colour = 0x551177FF;

// UnlockMove::arrow indexes this table, so reordering it means renumbering the moves below.
constexpr UnlockArrow arrows[] = {
    {312, 256, 0},    // left, top row
    {712, 256, 180},  // right, top row
    {312, 512, 0},    // left, bottom row
    {712, 512, 180},  // right, bottom row
};

// clang-format off
constexpr UnlockMove moves[] = {
    {1, false, {true, true, true, true},    -45, "p_ar1a"},
    {1, true,  {true, true, true, true},    +45, "p_ar1b"},
    {0, false, {false, true, true, true},   +45, "p_ar1b"},
    {0, true,  {false, true, true, true},   -45, "p_ar1a"},
    {3, false, {false, false, true, false}, -45, "p_ar1a"},
    {3, true,  {false, false, true, false}, +45, "p_ar1b"},
    {2, false, {true, false, false, true},  +45, "p_ar1b"},
    {2, true,  {true, false, false, true},  -45, "p_ar1a"},
};
// clang-format on

constexpr float dial_centres[UnlockPuzzle::dial_count][2] = {
    {640, 256}, {384, 256}, {640, 512}, {384, 512}};
constexpr float ring_centres[][2] = {{416, 288}, {608, 288}, {416, 480}, {608, 480}};
constexpr int opening_angles[UnlockPuzzle::dial_count] = {225, 315, 135, 45};
// With the moves above these starts can reach the opening angles: three clicks on the lower half
// of the right top arrow, two on the lower half of the left bottom one and four on either half of
// the right bottom one. Dial 0 then goes 270 - 135 + 90 = 225. Moves only add, so their order does
// not matter; a change to any table needs this worked out again.
constexpr float start_angles[UnlockPuzzle::dial_count] = {270, 90, 90, 90};

// Where the stream flows between the dials, and how its bars lie.
struct StreamPoint {
    float x, y, angle;
};
constexpr StreamPoint stream_points[] = {
    {416, 384, 0}, {608, 384, 0}, {512, 288, 90}, {512, 480, 90}};

// The system must exist before the first deal or frame, as the pointer is used untested.
effects::TParticleSystem& particles() {
    return *effects::particle_systems[particles_of_unlock];
}

const PuzzleInfo& info() {
    return *puzzle_of_quest("q_unlock");
}

float random_f(int n) {
    return static_cast<float>(core::Random(n));
}

void draw_centred(const char* picture, resources::TColour colour, int blend, float x, float y,
                  float angle) {
    resources::DrawImageEx(picture, colour, blend, x, y, angle, 1, 1);
}

void draw_board_and_arrows(resources::TColour colour) {
    draw_centred("p_board", colour, resources::blend_normal, 512, 384, 0);
    for (const UnlockArrow& arrow : arrows)
        draw_centred("p_ar1", colour, resources::blend_normal, arrow.x, arrow.y, arrow.angle);
}

void apply_move(const UnlockMove& move) {
    for (int dial = 0; dial < UnlockPuzzle::dial_count; ++dial) {
        if (!move.dials[static_cast<size_t>(dial)]) continue;
        float& target = unlock.dial_target[static_cast<size_t>(dial)];
        // Keeps the target on a whole degree, since unlock_solved compares whole degrees.
        target = std::round(target + move.turn);
    }
}

// A click starts the cool-down wherever it lands, and turns the dials when it lands on an
// arrow. The board takes no click while the window fades or once it is solved.
void take_click(int alpha) {
    if (!core::clicked || alpha != 255 || unlock.success_timer != 0 ||
        unlock.turn_speed < UnlockPuzzle::click_speed)
        return;
    // Zero speed also halts dials still easing from the last click; they pick up again from where
    // they stand as the speed recovers.
    unlock.turn_speed = 0;
    const UnlockMove* move =
        unlock_move_at(static_cast<float>(core::mouse_x), static_cast<float>(core::mouse_y));
    if (!move) return;
    resources::sounds.PlaySound("smove", false);
    apply_move(*move);
}

void recover_turn_speed(float frame_factor) {
    const float step = 5 * frame_factor;
    float& speed = unlock.turn_speed;
    // Within one step of the rest speed it snaps there, so it cannot swing to and fro around 8.
    // With a frame factor of 0 the speed stays as it is.
    if (std::fabs(UnlockPuzzle::rest_speed - speed) <= step) {
        speed = UnlockPuzzle::rest_speed;
    } else {
        speed += speed < UnlockPuzzle::rest_speed ? step : -step;
    }
}

void turn_dials(float frame_factor) {
    for (size_t dial = 0; dial < UnlockPuzzle::dial_count; ++dial) {
        // Closes a share of the remaining gap: 45 degrees at speed 8 and a frame factor of 1/60
        // moves 6 degrees. The steps shrink with the gap, which is why the win test rounds the
        // shown angle.
        unlock.dial_shown[dial] +=
            (unlock.dial_target[dial] - unlock.dial_shown[dial]) * unlock.turn_speed * frame_factor;
    }
}

void emit_bar(const StreamPoint& point, resources::TColour colour, float vy_range, float scale,
              float fade) {
    // Each random number is drawn in a statement of its own, which fixes the order of the draws;
    // as arguments of one call their order would be unspecified.
    const float jitter_x = random_f(10) - 5;
    const float jitter_y = random_f(10) - 5;
    const std::string picture = "pmol" + std::to_string(core::Random(2) + 1);
    const float vx = random_f(20) - 10;
    const float vy = random_f(static_cast<int>(vy_range)) - vy_range / 2;
    effects::emit(particles(), picture, colour, point.x + jitter_x, point.y + jitter_y, vx, vy,
                  scale, fade, resources::blend_additive, point.angle, 0, false, false, 0);
}

void stream_step() {
    const double now = engine::time_ms();
    if (now - unlock.last_stream_ms <= stream_interval_ms || core::frame_factor == 0) return;
    // Set to the present time, not moved on by the interval, so a long pause is followed by one
    // step and not by a burst catching up.
    unlock.last_stream_ms = now;
    for (const StreamPoint& point : stream_points)
        emit_bar(point, stream_colour, 20, 1, 1024);
    // Once solved, each point gives off a second, fainter bar with a wider vertical spread and a
    // random scale.
    if (unlock.success_timer <= 0) return;
    for (const StreamPoint& point : stream_points)
        emit_bar(point, solved_stream_colour, 50, random_f(12) + 1, 512);
}

void draw_rings_and_dials(resources::TColour colour) {
    for (const auto& ring : ring_centres)
        draw_centred("p_cir", colour, resources::blend_normal, ring[0], ring[1], 0);
    // The dials come after the rings so that they lie on top of them.
    for (size_t dial = 0; dial < UnlockPuzzle::dial_count; ++dial) {
        draw_centred("p_rot", colour, resources::blend_normal, dial_centres[dial][0],
                     dial_centres[dial][1], unlock.dial_shown[dial]);
    }
}

void test_win(int alpha) {
    if (!count_success(unlock_solved(), alpha, unlock.success_timer)) return;
    resources::sounds.PlaySound("sad", false);
    resources::sounds.PlaySound("haunted", false);
}

}  // namespace

std::span<const UnlockArrow> unlock_arrows() {
    return arrows;
}

std::span<const UnlockMove> unlock_moves() {
    return moves;
}

// The arrow squares do not overlap, so the first hit is the only one. For the arrow at (312, 256)
// the upper half spans x 248 to 376 and y 192 to 256, the lower one y 256 to 320. The pointer
// leads into the constant table and stays valid.
const UnlockMove* unlock_move_at(float x, float y) {
    for (const UnlockMove& move : moves) {
        const UnlockArrow& arrow = arrows[move.arrow];
        const float top = move.upper ? arrow.y - half_square : arrow.y;
        if (x > arrow.x - half_square && x < arrow.x + half_square && y > top &&
            y < top + half_square)
            return &move;
    }
    return nullptr;
}

int unlock_opening_angle(int dial) {
    return opening_angles[dial];
}

void deal_unlock_board() {
    unlock.success_timer = 0;
    unlock.turn_speed = UnlockPuzzle::rest_speed;
    // Target and shown angle are set together, so the dials stand at the start at once and do not
    // sweep there from the last game.
    for (size_t dial = 0; dial < UnlockPuzzle::dial_count; ++dial)
        unlock.dial_target[dial] = unlock.dial_shown[dial] = start_angles[dial];
    effects::clear_particles(particles());
}

bool unlock_solved() {
    for (int dial = 0; dial < UnlockPuzzle::dial_count; ++dial) {
        // The shown angle is tested, not the target, so a winning click counts only once the drawn
        // dials have come round.
        const long shown = std::lround(unlock.dial_shown[static_cast<size_t>(dial)]);
        // The remainder of a negative angle is negative in C++, hence the added turn: -405 gives
        // -45, then 315.
        if (((shown % 360) + 360) % 360 != opening_angles[dial]) return false;
    }
    return true;
}

void unlock_frame() {
    if (take_fresh_board()) deal_unlock_board();
    const int alpha = window_alpha(info());
    const resources::TColour colour = resources::WithAlpha(0xFFFFFFFF, alpha);
    const auto frame_factor = static_cast<float>(core::frame_factor);
    draw_board_and_arrows(colour);
    // The light follows the mouse alone, so it also shows while a click would be refused.
    if (const UnlockMove* hovered =
            unlock_move_at(static_cast<float>(core::mouse_x), static_cast<float>(core::mouse_y))) {
        const UnlockArrow& arrow = arrows[hovered->arrow];
        draw_centred(hovered->light, resources::WithAlpha(hover_colour, alpha),
                     resources::blend_additive, arrow.x, arrow.y, arrow.angle);
    }
    // The order matters: a click zeroes the speed, recovery adds the first step, and the dials
    // turn at that speed in the same frame. The win test further down then sees the new angles.
    take_click(alpha);
    recover_turn_speed(frame_factor);
    turn_dials(frame_factor);
    if (alpha == 255) {
        stream_step();
        effects::set_frame_time(particles(), frame_factor);
        effects::process(particles());
    }
    draw_rings_and_dials(colour);
    test_win(alpha);
    if (unlock.success_timer > UnlockPuzzle::success_delay_ms) {
        // Cleared before the call, so that whatever completion runs finds the timer at 0.
        unlock.success_timer = 0;
        complete_puzzle(info());
    }
}

}  // namespace puzzles
