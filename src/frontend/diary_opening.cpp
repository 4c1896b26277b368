// The diary's opening: the closed book grows and rises into place, then its cover turns
// towards the viewer, narrowing, and past its middle shows its inside, mirrored, growing to
// the left until the book lies open.
#include <cmath>

#include "core/frame_state.h"
#include "core/paths.h"
#include "core/screen_sequence.h"
#include "frontend/diary.h"
#include "frontend/diary_parts.h"
#include "gui/element_list.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/geometry.h"
#include "resources/sounds.h"

namespace frontend {

namespace {

// The cover is open once its right edge has swung this far, past its left one.
constexpr float cover_open = 887;
// Up to here the front of the cover shows; beyond, its inside.
constexpr float cover_upright = 444;
constexpr float cover_width = 474;
constexpr float cover_height = 628;
// The inside of the cover is narrower than the front by its spine.
constexpr float spine_width = 31;
constexpr float cover_turn_speed = 2000;
// How far below its place the closed book starts.
constexpr float book_rise = 55;
// The cover's edge moves slower than the cover itself, so its sparkles trail behind.
constexpr float edge_sparkle_lag = 0.8f;

float half_width() {
    return static_cast<float>(core::screen_width) / 2;
}
float half_height() {
    return static_cast<float>(core::screen_height) / 2;
}

void draw_growing_book(const std::string& cover_picture, int alpha) {
    const float scale = diary.book_scale;
    const float x = half_width() + 208;
    const float y = half_height() - 5 + (1 - scale) * book_rise;
    const resources::TColour colour = resources::AlphaWhite(alpha);
    resources::DrawImageEx("book", colour, resources::blend_normal, x, y, 0, scale, scale);
    resources::DrawImageEx(cover_picture, colour, resources::blend_normal, x, y, 0, scale, scale);
}

// A right edge left of the left one draws the picture mirrored.
void draw_turning_cover(const std::string& cover_picture, int alpha) {
    const float progress = diary.opening_progress;
    const float x0 = half_width() - 29;
    const float y0 = half_height() - 319;
    const float right = x0 + cover_width - progress;
    const resources::TColour colour = resources::AlphaWhite(alpha);
    if (progress <= cover_upright) {
        const float left = x0 + progress / 20;
        resources::DrawImageRect("book", colour, resources::blend_normal, left, y0, right,
                                 y0 + cover_height);
        resources::DrawImageRect(cover_picture, colour, resources::blend_normal, left, y0, right,
                                 y0 + cover_height);
        return;
    }
    resources::DrawImageRect("book_half2", colour, resources::blend_normal, x0 + spine_width, y0,
                             right, y0 + cover_height);
    if (!diary.page_sound_played) {
        diary.page_sound_played = true;
        resources::sounds.PlaySound("page", false);
    }
}

void swing_cover(const std::string& cover_picture, int alpha) {
    if (every_20_ms(diary.clocks.burst_at)) {
        const float progress = diary.opening_progress;
        emit_edge_sparkles(std::nearbyint(right_page_edge - edge_sparkle_lag * progress));
    }
    const auto step = static_cast<float>(cover_turn_speed * core::frame_factor);
    resources::StepTowards(diary.opening_progress, cover_open, step);
    resources::DrawImageEx("book_half", resources::AlphaWhite(alpha), resources::blend_normal,
                           half_width() + 223, half_height() - 5, 0, 1, 1);
    draw_turning_cover(cover_picture, alpha);
}

}  // namespace

void run_opening(DiaryFrame& frame) {
    // The window and its button stay transparent; the book is drawn here instead, unless
    // the menus are still black from their fade-in.
    gui::element_named("wnd_level").opacity = 0;
    frame.alpha = core::menu_fade_alpha < 5 ? 0 : 255;
    resources::StepTowards(diary.book_scale, 1, static_cast<float>(core::frame_factor));
    const std::string cover_picture = "p_d" + frame.scene;
    if (diary.book_scale < 1) {
        draw_growing_book(cover_picture, frame.alpha);
    } else {
        swing_cover(cover_picture, frame.alpha);
    }
    if (diary.opening_progress >= cover_open) diary.opening = false;
}

}  // namespace frontend
