/*
 * Runs a microscope puzzle in which three knobs add up to a reading that must equal the number
 * under the chosen dish. The shared micro1 holds stage, which is 0 with no dish chosen and
 * otherwise the dish index plus one. Choosing a dish sets it, and a matching reading marks that
 * dish done and returns it to 0. Both dishes and knobs consume the click they use, so one click
 * does one thing. Knobs are turned at the end of the frame's drawing, so their new reading is
 * judged in the next frame.
 */
#include "puzzles/micro1_puzzle.h"

#include <span>
#include <string>

#include "core/frame_state.h"
#include "gui/hit_tests.h"
#include "puzzles/puzzle_flow.h"
#include "puzzles/puzzle_table.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/fonts.h"
#include "resources/sounds.h"

namespace puzzles {

Micro1Puzzle micro1;

namespace {

constexpr float view_x = 512, view_y = 304;
constexpr std::array<float, Micro1Puzzle::dish_count> dish_x = {362, 512, 662};
constexpr float dish_y = 564, number_y = 578, mark_y = 614;
// Knob 1 turns a sixteenth of a full turn a position.
constexpr float knob1_step_degrees = 22.5f;

// Indexed by knob position, not sorted by value: position 0 gives 0, position 1 gives -5 and
// position 15 gives 9. The sixteen entries match the 22.5 degree step, so a different length needs
// a different step.
constexpr int knob1_values[] = {0, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr int knob2_values[] = {0, 10, 0, -10};
constexpr int knob3_values[] = {0, 200, 100, 0, -100, -200};
// Spans let tables of different lengths share one array, and micro1_knob_positions takes each
// knob's count from here.
constexpr std::array<std::span<const int>, Micro1Puzzle::knob_count> knob_values = {
    knob1_values, knob2_values, knob3_values};

struct Area {
    float x, y, w, h;
};
// The second and third areas meet at x = 730 and share part of their height, so a click near that
// line depends on being consumed by the first knob that takes it.
constexpr std::array<Area, Micro1Puzzle::knob_count> knob_areas = {
    Area{399, 191, 226, 266}, Area{730, 241, 74, 126}, Area{668, 199, 62, 210}};
constexpr std::array<const char*, Micro1Puzzle::knob_count> knob_pictures = {"p_knob1", "p_knob2",
                                                                             "p_knob3"};
constexpr std::array<float, Micro1Puzzle::knob_count> knob_x = {512, 767, 699};

const PuzzleInfo& info() {
    return *puzzle_of_quest("q_micro1");
}

bool dish_hovered(int dish) {
    return gui::hit_rect(false, dish_x[static_cast<size_t>(dish)] - 70, 529, 140, 70);
}

// Only the first knob's picture turns; the other two stay upright and show their value as a
// number.
float knob_angle(int knob) {
    return knob == 0 ? knob1_step_degrees * static_cast<float>(micro1.knob_positions[0]) : 0;
}

void draw_dishes(int alpha) {
    for (int dish = 0; dish < Micro1Puzzle::dish_count; ++dish) {
        const bool under_lens = micro1.stage == dish + 1;
        // The chosen dish is drawn at half strength to show that its sample is now under the lens.
        const resources::TColour colour =
            resources::WithAlpha(0xFFFFFFFF, under_lens ? alpha / 2 : alpha);
        const float x = dish_x[static_cast<size_t>(dish)];
        resources::DrawImageCentred("p_dish", colour, resources::blend_normal, x, dish_y);
        resources::DrawImageEx("p_bac" + std::to_string(dish + 1), colour, resources::blend_normal,
                               x, dish_y - 2, 0, 0.8f, 0.15f);
    }
}

void draw_centred_number(int font_index, float scale, int number, float x, float y,
                         resources::TColour colour, float alpha) {
    resources::TAsphyreFont* font = resources::Font(resources::fonts, font_index);
    if (!font) return;
    font->scale = scale;
    resources::DrawTextCentred(font, {x, y}, std::to_string(number), resources::ColourPair1(colour),
                               alpha);
    // The scale belongs to the font and outlasts the call, so it is put back to 1 for the next
    // user of the same font.
    font->scale = 1;
}

// The labels stay readable while the window fades.
void draw_targets() {
    for (int dish = 0; dish < Micro1Puzzle::dish_count; ++dish) {
        draw_centred_number(resources::font_3, 0.8f, micro1_targets[static_cast<size_t>(dish)],
                            dish_x[static_cast<size_t>(dish)], number_y, 0xFF000000, 1);
    }
}

// Only with no dish under the lens; the centre dish is tried first.
void choose_dish(int alpha) {
    // A chosen dish cannot be swapped for another: stage returns to 0 only through a matching
    // reading or a fresh deal.
    if (micro1.stage != 0) return;
    for (const int dish : {1, 0, 2}) {
        if (micro1.done[static_cast<size_t>(dish)] || !dish_hovered(dish)) continue;
        resources::DrawImageEx("p_dish", 0x22FFFFFF, resources::blend_additive,
                               dish_x[static_cast<size_t>(dish)], dish_y, 0, 1, 1);
        if (core::clicked && alpha == 255) {
            // The click is used up here because the loop goes on and the knobs are handled later
            // in the same frame.
            core::clicked = false;
            micro1.stage = dish + 1;
        }
    }
}

void draw_marks(int alpha) {
    const resources::TColour colour = resources::WithAlpha(0xFFFFFFFF, alpha);
    for (int dish = 0; dish < Micro1Puzzle::dish_count; ++dish) {
        resources::DrawImageCentred(micro1.done[static_cast<size_t>(dish)] ? "p_yes" : "p_no",
                                    colour, resources::blend_normal,
                                    dish_x[static_cast<size_t>(dish)], mark_y);
    }
}

// The sample blurred while it is being focused; the last one found stays sharp.
void draw_eyepiece(int alpha) {
    const resources::TColour colour = resources::WithAlpha(0xFFFFFFFF, alpha);
    // Stage and last_done both count from 1, matching the picture names: dish 0 uses "p_bac1a"
    // while being focused and "p_bac1" once found. Before the first success both are 0 and the
    // eyepiece stays empty.
    if (micro1.stage > 0) {
        resources::DrawImageCentred("p_bac" + std::to_string(micro1.stage) + "a", colour,
                                    resources::blend_normal, view_x, view_y);
    } else if (micro1.last_done > 0) {
        resources::DrawImageCentred("p_bac" + std::to_string(micro1.last_done), colour,
                                    resources::blend_normal, view_x, view_y);
    }
}

bool knob_hovered(int knob) {
    const Area& area = knob_areas[static_cast<size_t>(knob)];
    return gui::mouse_in_rect(area.x, area.y, area.w, area.h);
}

// A red outline round the knob the pointer is on.
void outline_hovered_knob(int alpha) {
    if (micro1.stage == 0 || alpha != 255) return;
    for (int knob = 0; knob < Micro1Puzzle::knob_count; ++knob) {
        if (!knob_hovered(knob)) continue;
        const float x = knob_x[static_cast<size_t>(knob)];
        const resources::TColour red = resources::WithAlpha(0xFFFF0000, alpha);
        // Four silhouettes shifted by 2 pixels are drawn before the knob itself, which then covers
        // their middle and leaves a thin rim. They take the knob's angle so the rim follows its
        // shape.
        for (const auto& [dx, dy] : {std::pair{-2, 0}, {2, 0}, {0, -2}, {0, 2}}) {
            resources::DrawImageEx(knob_pictures[static_cast<size_t>(knob)], red,
                                   resources::blend_silhouette, x + static_cast<float>(dx),
                                   view_y + static_cast<float>(dy), knob_angle(knob), 1, 1);
        }
    }
}

// The knobs keep their positions from one dish to the next, so a dish whose number is already set
// is found in the same frame it is chosen. Clearing stage also stops the knobs from turning until
// another dish is picked.
void focus_when_reading_matches() {
    if (micro1.stage < 1 || micro1.stage > Micro1Puzzle::dish_count) return;
    if (micro1_reading() != micro1_targets[static_cast<size_t>(micro1.stage - 1)]) return;
    micro1.done[static_cast<size_t>(micro1.stage - 1)] = true;
    micro1.last_done = micro1.stage;
    micro1.stage = 0;
}

void turn_knob_on_click(int knob, int alpha) {
    if (micro1.stage == 0 || !core::clicked || alpha != 255 || !knob_hovered(knob)) return;
    core::clicked = false;
    int& position = micro1.knob_positions[static_cast<size_t>(knob)];
    // Each click goes back one position and wraps round; adding the count first keeps the sum from
    // going negative. The first knob goes from 0 to (0 + 16 - 1) % 16 = 15, so its value changes
    // from 0 to 9.
    position = (position + micro1_knob_positions(knob) - 1) % micro1_knob_positions(knob);
    resources::sounds.PlaySound("turn", false);
}

// Accepts positions just outside the table, which the drum needs for its neighbours. In C++ -1 % 6
// is -1, so the count is added and the remainder taken again: -1 becomes 5 and 6 becomes 0.
int value_at(int knob, int position) {
    const int count = micro1_knob_positions(knob);
    return micro1_knob_value(knob, (position % count + count) % count);
}

void draw_knobs(int alpha) {
    const resources::TColour colour = resources::WithAlpha(0xFFFFFFFF, alpha);
    const float fade = static_cast<float>(alpha) / 255;
    for (int knob = 0; knob < Micro1Puzzle::knob_count; ++knob) {
        resources::DrawImageEx(knob_pictures[static_cast<size_t>(knob)], colour,
                               resources::blend_normal, knob_x[static_cast<size_t>(knob)], view_y,
                               knob_angle(knob), 1, 1);
        if (knob == 1) {
            draw_centred_number(resources::font_1, 0.8f, value_at(1, micro1.knob_positions[1]), 759,
                                view_y, 0xFFCCCCCC, fade);
        } else if (knob == 2) {
            // A drum: the values of the positions on either side show above and below.
            const int position = micro1.knob_positions[2];
            // At position 0 the drum shows -200 above, 0 in the middle and 200 below. A click
            // moves to position 5, so the value above rolls down into the middle.
            draw_centred_number(resources::font_1, 0.7f, value_at(2, position - 1), 698, 254,
                                0xFFCCCCCC, fade);
            draw_centred_number(resources::font_1, 0.7f, value_at(2, position + 1), 698, 354,
                                0xFFCCCCCC, fade);
            draw_centred_number(resources::font_1, 0.7f, value_at(2, position), 698, view_y,
                                0xFFCCCCCC, fade);
        }
        // Comes after the drawing, so the picture and number of this frame still agree with the
        // reading that was just tested.
        turn_knob_on_click(knob, alpha);
    }
}

void test_win(int alpha) {
    count_success(micro1_solved(), alpha, micro1.success_timer);
}

}  // namespace

void deal_micro1_board() {
    micro1 = Micro1Puzzle{};
}

int micro1_knob_positions(int knob) {
    return static_cast<int>(knob_values[static_cast<size_t>(knob)].size());
}

// The position must already be within the knob's table; value_at wraps it for callers that step
// outside.
int micro1_knob_value(int knob, int position) {
    return knob_values[static_cast<size_t>(knob)][static_cast<size_t>(position)];
}

// Positions 15, 3 and 1 read 9 - 10 + 200 = 199. With these tables the sum runs from -215 to 219,
// so a target outside that range could never be met.
int micro1_reading() {
    int reading = 0;
    for (int knob = 0; knob < Micro1Puzzle::knob_count; ++knob)
        reading += micro1_knob_value(knob, micro1.knob_positions[static_cast<size_t>(knob)]);
    return reading;
}

// Looks at the done flags and not at the knobs, so turning them later cannot undo a dish.
bool micro1_solved() {
    for (const bool done : micro1.done) {
        if (!done) return false;
    }
    return true;
}

void micro1_frame() {
    if (take_fresh_board()) deal_micro1_board();
    const int alpha = window_alpha(info());
    resources::DrawImageCentred("p_base", resources::WithAlpha(0xFFFFFFFF, alpha),
                                resources::blend_normal, view_x, view_y);
    draw_dishes(alpha);
    draw_targets();
    choose_dish(alpha);
    draw_marks(alpha);
    draw_eyepiece(alpha);
    outline_hovered_knob(alpha);
    // Placed before draw_knobs, so in the frame of a match stage is already 0 and a click arriving
    // then does not turn a knob.
    focus_when_reading_matches();
    draw_knobs(alpha);
    test_win(alpha);
    if (alpha == 255 && micro1.success_timer >= Micro1Puzzle::success_delay_ms) {
        // Starts the count again from 0, so completion is not triggered a second time by the delay
        // that has just passed.
        micro1.success_timer = 0;
        complete_puzzle(info());
    }
}

}  // namespace puzzles
