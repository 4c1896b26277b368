/*
 * Animates one found picture, with its state held by the caller in a FoundFlight between frames.
 * Progress up to 128 is the pulse on the spot; beyond it the picture moves to its slot, shrinks
 * and fades until progress passes 255. Each call moves, draws and then advances, so the landing
 * frame is still drawn.
 */
#include "level/found_flight.h"

#include <algorithm>
#include <cmath>

#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/geometry.h"
#include "resources/sounds.h"

namespace level {

namespace {

constexpr float pulse_end = 128;
constexpr float landed = 255;
// The pulse lasts one second, and the fade just under one more once the picture is near its slot.
constexpr float progress_per_second = 128;
constexpr float approach_per_second = 5;
// The progress waits for a picture still this far from its slot.
constexpr float waiting_distance = 32;
constexpr resources::TColour glow_red = 0xFFFF0000;

void pulse(FoundFlight& flight) {
    // The size swings between 1 and 1.5, starting at 1 and first peaking near progress 39.
    const float factor = std::fabs(std::sin(flight.progress / 25)) / 2 + 1;
    flight.sx = flight.sy = factor;
}

void move_towards_slot(FoundFlight& flight, float w, float h, float slot_x, float slot_y,
                       double t) {
    if (!flight.whooshed) {
        flight.whooshed = true;
        resources::sounds.PlaySound("whoosh2", false);
    }
    // The cap keeps a slow frame from overshooting the slot: 0.1 seconds gives a step of 0.5,
    // while 0.3 would give 1.5 and is cut to 1.
    const float step = std::min(1.0f, static_cast<float>(approach_per_second * t));
    const float fit = slot_fit(w, h);
    resources::Approach(flight.cx, slot_x, step);
    resources::Approach(flight.cy, slot_y, step);
    resources::Approach(flight.sx, fit, step);
    resources::Approach(flight.sy, fit, step);
}

void draw_glowing(const FoundFlight& flight, const std::string& image, int alpha) {
    const resources::TColour red = resources::WithAlpha(glow_red, alpha);
    constexpr float offsets[4][2] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}};
    // Four red silhouettes, two pixels off to each side, show as a glowing rim around the picture
    // drawn over them.
    for (const auto& offset : offsets) {
        resources::DrawImageEx(image, red, resources::blend_silhouette, flight.cx + offset[0],
                               flight.cy + offset[1], 0, flight.sx, flight.sy);
    }
    resources::DrawImageEx(image, resources::WithAlpha(0xFFFFFFFF, alpha), resources::blend_normal,
                           flight.cx, flight.cy, 0, flight.sx, flight.sy);
}

}  // namespace

float slot_fit(float w, float h) {
    // A picture without a size would divide by zero below. Otherwise the tighter side decides: 96
    // by 60 gives 0.5.
    if (w <= 0 || h <= 0) return 1;
    return std::min({1.0f, list_slot_side / w, list_slot_side / h});
}

int flight_opacity(float progress) {
    if (progress <= pulse_end) return 255;
    // Opacity drops two steps per unit of progress: 160 gives 191 and 255 gives 1. The clamp
    // covers progress beyond that.
    return std::clamp(static_cast<int>(std::nearbyint(255 - 2 * (progress - pulse_end))), 0, 255);
}

bool fly_found_picture(FoundFlight& flight, const std::string& image, float slot_x, float slot_y,
                       double t, float alpha) {
    const auto w = static_cast<float>(resources::ImageWidth(image));
    const auto h = static_cast<float>(resources::ImageHeight(image));
    if (flight.progress <= pulse_end) {
        pulse(flight);
    } else {
        move_towards_slot(flight, w, h, slot_x, slot_y, t);
    }
    draw_glowing(flight, image,
                 static_cast<int>(std::nearbyint(flight_opacity(flight.progress) * alpha)));
    // Measured after this frame's move. While it holds, progress stands still and so does the
    // opacity, which keeps a distant picture from fading out on the way.
    const bool waiting =
        flight.progress > pulse_end &&
        resources::point_distance(flight.cx, flight.cy, slot_x, slot_y) > waiting_distance;
    if (!waiting) flight.progress += static_cast<float>(progress_per_second * t);
    if (flight.progress <= landed) return false;
    resources::sounds.PlaySound("landing_in_ui", false);
    return true;
}

}  // namespace level
