/*
 * Draws the recharge displays on the two hint buttons from the time since each hint was used. Both
 * handlers start from placement_of, so the drawings follow the button's place and opacity. The
 * scene hint gets turning gears, a fan of fill and a hand; the close-up hint gets a picture
 * uncovered from the left. Only gear_angle carries over between frames, the rest is worked out
 * afresh from the level's times.
 */
#include "frontend/hint_dials.h"

#include <cmath>

#include "core/frame_state.h"
#include "gui/element_list.h"
#include "level/level.h"
#include "resources/colour.h"
#include "resources/draw_image.h"

namespace frontend {

float gear_angle = 0;

namespace {

constexpr int normal = 1;
constexpr int additive = 2;
constexpr resources::TColour gear_colour = 0xFF665522;
constexpr resources::TColour dial_fill_colour = 0x22880022;
// A full turn of the dial's hand in the 70 seconds of a recharge.
constexpr double hand_degrees_per_second = 5.14;
constexpr double recharge_seconds = 70;
constexpr float bar_width = 192;
constexpr float bar_height = 48;

int rounded(double value) {
    return static_cast<int>(std::nearbyint(value));
}

struct Placement {
    float x, y;  // the button's top-left corner on the screen
    int alpha;
};

// A button's x and y are relative to its window, so the window's corner is added. The owner index
// is used unchecked and must name an element in the list.
Placement placement_of(const char* button_name) {
    const gui::ielement& button = gui::element_named(button_name);
    const gui::ielement& window = *gui::element_list[static_cast<size_t>(button.owner)];
    return {window.x + button.x, window.y + button.y, rounded(button.opacity)};
}

void draw_gear(resources::TColour colour, float x, float y, float angle, float scale) {
    resources::DrawImageEx("gear", colour, normal, x, y, angle, scale, scale);
}

}  // namespace

void hint_dial() {
    // Advances before the caption test, so the gears keep turning while the dial is hidden.
    gear_angle += static_cast<float>(10 * core::frame_factor);
    const Placement at = placement_of("btn_hint");
    // A ready hint shows its caption and no dial.
    if (!gui::element_named("btn_hint").caption.empty()) return;
    const resources::TColour gear = resources::WithAlpha(gear_colour, at.alpha);
    const float cx = at.x + 48;
    const float cy = at.y + 48;
    draw_gear(gear, cx, cy, gear_angle, 1.2f);
    draw_gear(gear, at.x + 36, at.y + 50, gear_angle, 1);
    // Turns the opposite way and 1 / 0.8 = 1.25 times as fast, as a smaller meshing gear would: at
    // gear_angle 80 it stands at -100.
    draw_gear(gear, at.x + 65 - 4, at.y + 40, -gear_angle / 0.8f, 0.8f);
    const double since_use = std::fabs(level::level.hint_used_at - level::level.hint_time) / 1000;
    const auto hand_angle = static_cast<float>(-since_use * hand_degrees_per_second);
    draw_gear(gear, cx, cy, hand_angle, 0.8f);
    // One copy for every two degrees up to the hand. After 35 seconds 179.9 degrees round to 180,
    // so j runs from 0 to 90 and the last copy lies at -180.
    const int filled_steps = rounded(since_use * hand_degrees_per_second) / 2;
    const resources::TColour fill = resources::WithAlpha(dial_fill_colour, at.alpha);
    for (int j = 0; j <= filled_steps; ++j) {
        resources::DrawImageEx("cif", fill, additive, cx, cy, static_cast<float>(-2 * j), 1, 1);
    }
    resources::DrawImageEx("cif", resources::WithAlpha(0xFFFFFFFF, at.alpha), normal, cx, cy,
                           hand_angle, 1, 1);
}

void ho_hint_dial() {
    const Placement at = placement_of("btn_helpho");
    const double since_use =
        std::fabs(level::level.ho_hint_used_at - level::level.ho_hint_time) / 1000;
    // After 35 seconds half of the 192 pixels show, which is 96.
    const auto width = static_cast<float>(rounded(since_use / recharge_seconds * bar_width));
    resources::DrawImagePart("gbutton", 0, 0, at.x, at.y, width, bar_height,
                             resources::WithAlpha(0xFFFFFFFF, at.alpha), normal);
}

}  // namespace frontend
