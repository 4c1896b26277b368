/*
 * Fills a button from left to right as game time passes and turns a click on the full button into
 * a mark in level.skip_charge. Each frame skip_frame charges first, then draws, then tests the
 * pointer, so a button that fills up can be clicked in that same frame. level.skip_ready stays set
 * once the charge is full, which stops the charging and keeps the sound and the burst to one time.
 */
#include "level/skip_charge.h"

#include <algorithm>
#include <cmath>

#include "core/frame_state.h"
#include "core/paths.h"
#include "engine/input.h"
#include "gui/element_list.h"
#include "gui/hit_tests.h"
#include "level/hints.h"
#include "level/level.h"
#include "player/developer_mode.h"
#include "resources/draw_image.h"
#include "resources/fonts.h"
#include "resources/loc_tables.h"
#include "resources/sounds.h"

namespace level {

namespace {

// 192 units at 1.28 a second take 150 seconds; one unit is also one pixel of the button's width.
constexpr float charge_per_second = 1.28f;
constexpr float button_w = 192;
constexpr float button_h = 48;
constexpr resources::TColour white = 0xFFFFFFFF;

void charge() {
    if (!level.skip_ready) {
        level.skip_charge += static_cast<float>(charge_per_second * core::frame_factor);
    }
    if (player::developer_mode() && engine::mouse_pressed(engine::MOUSE_RIGHT)) {
        level.skip_charge = skip_full;
    }
    if (!level.skip_ready && level.skip_charge >= skip_full) {
        resources::sounds.PlaySound("info", false);
        level.skip_ready = true;
        level.skip_charge = skip_full;
        // The burst gets the button's top left corner: the centre lies 320 below the middle of the
        // screen, and 320 - 48 / 2 = 296.
        recharge_burst(static_cast<float>(core::screen_width) / 2 - button_w / 2,
                       static_cast<float>(core::screen_height) / 2 + 296, button_w, button_h);
    }
}

void draw_button(float mx, float my, int a) {
    const resources::TColour faded = resources::WithAlpha(white, a);
    resources::DrawImageEx("gbutton_gray", faded, resources::blend_normal, mx, my, 0, 1, 1);
    // A click leaves 999 in the charge, so the clamp keeps the coloured part at 192 pixels.
    const float filled = std::nearbyint(std::clamp(level.skip_charge, 0.0f, skip_full));
    resources::DrawImagePart("gbutton", 0, 0, mx - button_w / 2, my - button_h / 2, filled,
                             button_h, faded, resources::blend_normal);
    resources::TAsphyreFont* font = resources::Font(resources::fonts, resources::font_1);
    if (font) font->scale = 0.9f;
    resources::DrawTextCentred(font, {mx, my}, resources::loc_strings.Get("skip_puzzle"),
                               resources::ColourPair(white, 0xFFAA8833), a / 255.0f);
    // The font is shared, so its scale goes back to 1 for the next text.
    if (font) font->scale = 1;
}

}  // namespace

void skip_frame() {
    if (level.puzzle_pending) return;
    const int a = static_cast<int>(std::nearbyint(gui::element_named("wnd_pskip").opacity));
    const float mx = static_cast<float>(core::screen_width) / 2;
    const float my = static_cast<float>(core::screen_height) / 2 + 320;
    charge();
    draw_button(mx, my, a);
    if (level.skip_charge < skip_full) return;
    if (!gui::hit_rect(false, mx - button_w / 2, my - button_h / 2, button_w, button_h)) return;
    resources::DrawImageEx("gbutton", resources::WithAlpha(white, (a + 1) / 2),
                           resources::blend_additive, mx, my, 0, 1, 1);
    if (core::clicked) level.skip_charge = skip_mark;
}

}  // namespace level
