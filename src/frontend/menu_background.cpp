/*
 * Paints the desk from back to front: table, film streaks and flashes inside a clipped area, then
 * blotter, book, title and greeting. The blotter, title and greeting take the opacity of
 * "wnd_menu" and fade with it, while the table and the book stay at full strength. Fire is emitted
 * on a timer in the middle of the table step, into one particle system for flames and another for
 * flashes; only the flashes are advanced here. The title's phase and the time of the last emission
 * persist between frames.
 */
#include "frontend/menu_background.h"

#include <cmath>
#include <string>

#include "core/frame_state.h"
#include "core/paths.h"
#include "core/random.h"
#include "effects/particle_systems.h"
#include "engine/app.h"
#include "engine/screen.h"
#include "frontend/windows.h"
#include "player/profile.h"
#include "player/profile_name.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/fonts.h"
#include "resources/loc_tables.h"

namespace frontend {

float menu_phase = 0;
double menu_last_emit = 0;

namespace {

using core::Random;

constexpr resources::TColour white = 0xFFFFFFFF;
constexpr double emit_interval_ms = 20;
constexpr resources::TColour fire_colour = 0xAAAA6622;
constexpr resources::TColour flash_colour = 0xAAAA00AA;
constexpr float fire_y = 540;
// The blotter's centre on the desk.
constexpr float blotter_x = 510;
constexpr float blotter_y = 431;

float width() {
    return static_cast<float>(core::screen_width);
}
float height() {
    return static_cast<float>(core::screen_height);
}
float rand_f(int n) {
    return static_cast<float>(Random(n));
}

void emit_flame(float x, float y, float scale, float fade) {
    effects::emit(*effects::particle_systems[4], "pfire", fire_colour, x, y, rand_f(20) - 10,
                  rand_f(20) - 40, scale, fade, resources::blend_additive, 0, 0, false, false, 0);
}

// Three flames of the fireplace over the windows, and one flash somewhere on the table.
void emit_fire() {
    // At the middle of their random ranges the three flames stand at x 95, 135 and 175, the last
    // one five pixels higher than the others.
    emit_flame(95 + rand_f(30) - 15, fire_y + rand_f(10) - 5, rand_f(10) / 10 + 0.3f,
               224 - rand_f(64));
    emit_flame(95 + rand_f(40) - 20 + 40, fire_y + rand_f(10) - 5, rand_f(10) / 10 + 0.4f,
               192 - rand_f(64));
    emit_flame(95 + rand_f(30) - 15 + 80, fire_y + rand_f(10) - 15, rand_f(10) / 10 + 0.3f,
               224 - rand_f(64));
    effects::emit(*effects::particle_systems[3], "pflash", flash_colour, rand_f(core::screen_width),
                  rand_f(core::screen_height), rand_f(20) - 10, rand_f(20) - 40, rand_f(10) / 20,
                  128 - rand_f(64), resources::blend_additive, 0, 0, false, false, 0);
}

// Emits only while the main menu has some opacity, time is moving and more than 20 ms have passed.
// Missed intervals are not made up: after a 100 ms gap there is one burst, not five. Without the
// frame_factor test, particles would pile up during a standstill.
void maybe_emit_fire() {
    const double now = engine::time_ms();
    if (window_alpha("wnd_menu") <= 0 || now - menu_last_emit <= emit_interval_ms ||
        core::frame_factor == 0) {
        return;
    }
    menu_last_emit = now;
    emit_fire();
}

void draw_table() {
    resources::DrawImageEx("table", white, resources::blend_normal, width() / 2, height() / 2, 0, 1,
                           1);
    // Leaves a 38-pixel border on each side, hence 76 off both dimensions: a screen 1000 wide
    // keeps 924. The clip holds until the matching clip_pop, so the streaks and flashes stay off
    // the border.
    engine::clip_push(38, 38, core::screen_width - 76, core::screen_height - 76);
    resources::DrawOldFilm("table", 32, width() / 2, height() / 2, 0);
    // Comes before process, so a new flash is already part of this frame's step.
    maybe_emit_fire();
    effects::TParticleSystem& flashes = *effects::particle_systems[3];
    effects::set_frame_time(flashes, static_cast<float>(core::frame_factor));
    effects::process(flashes);
    engine::clip_pop();
}

// The blotter under the buttons belongs to the main menu: the other windows and the diary
// stand on the bare desk.
void draw_blotter(int menu_alpha) {
    if (menu_alpha <= 0) return;
    resources::DrawImageEx("blotter", resources::WithAlpha(white, menu_alpha),
                           resources::blend_normal, blotter_x, blotter_y, 0, 1, 1);
}

void draw_book() {
    const float x = width() / 2 + 208;
    const float y = height() / 2 - 5 + 50;
    resources::DrawImageEx("book_small", white, resources::blend_normal, x, y, 0, 1, 1);
    // Shares the book's centre and is drawn after it, at 15 percent of its size, so that it lies
    // on the cover.
    resources::DrawImageEx("p_d" + resources::chapter_scene_number(player::reached_chapter), white,
                           resources::blend_normal, x, y, 0, 0.15f, 0.15f);
}

void draw_title_and_greeting(int menu_alpha) {
    // The phase advances even when the title is fully transparent.
    menu_phase += static_cast<float>(2 * core::frame_factor);
    // Runs from -1.875 to 0.625 pixels, since the sine's -5 to 5 is shifted by -2.5 and then
    // quartered.
    const float bob = (std::sin(menu_phase) * 5 - 2.5f) / 4;
    resources::DrawImageEx("title", resources::WithAlpha(white, menu_alpha),
                           resources::blend_normal, width() / 2, height() / 2 - 160 + bob - 10, 0,
                           1, 1);
    resources::TAsphyreFont* font = resources::Font(resources::fonts, resources::font_3);
    // The scale is kept in the shared font object, so it is set here and not assumed.
    if (font) font->scale = 1;
    const std::string greeting =
        resources::loc_strings.Get("welcome") + " " + player::profile_name + "!";
    const float alpha = static_cast<float>(menu_alpha) / 255;
    // The black copy, one pixel right and down, must be drawn first to act as the shadow of the
    // coloured text.
    resources::DrawTextCentred(font, {width() / 2 + 1, 81}, greeting, {0xFF000000, 0xFF000000},
                               alpha);
    resources::DrawTextCentred(font, {width() / 2, 80}, greeting, {white, 0xFFAA8833}, alpha);
}

}  // namespace

void draw_menu_background() {
    // Read once, so the blotter and the title use the same opacity within a frame.
    const int menu_alpha = window_alpha("wnd_menu");
    draw_table();
    draw_blotter(menu_alpha);
    draw_book();
    draw_title_and_greeting(menu_alpha);
}

}  // namespace frontend
