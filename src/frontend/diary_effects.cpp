// The diary's light: the candle with its glow and flames, the sparkles along turning edges
// and around a starting picture, and the glow and zoom trail while the picture grows.
#include <algorithm>
#include <cmath>

#include "core/frame_state.h"
#include "core/paths.h"
#include "core/pointer.h"
#include "core/random.h"
#include "effects/particle_systems.h"
#include "engine/app.h"
#include "frontend/diary.h"
#include "frontend/diary_parts.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/images.h"

namespace frontend {

namespace {

using core::Random;

constexpr double burst_interval_ms = 20;
constexpr double flame_interval_ms = 50;
constexpr float edge_top = 120;
constexpr float edge_bottom = 630;
constexpr float candle_x = 175;
constexpr float zoom_glow_rate = 300;

// System 8: run_open_diary and the opening process it after the frame's sparkles are emitted.
effects::TParticleSystem& sparkles() {
    return *effects::particle_systems[8];
}
// System 9 holds both the candle's flames and the start sparkles; only draw_candle processes it.
effects::TParticleSystem& flames() {
    return *effects::particle_systems[9];
}

float random_f(int n) {
    return static_cast<float>(Random(n));
}

float screen_h() {
    return static_cast<float>(core::screen_height);
}

// The random values are drawn one after another, in the order of the arguments.
void emit_particle(effects::TParticleSystem& system, const char* image, resources::TColour colour,
                   float x, float y, float vx, float vy, float scale, float fade) {
    effects::emit(system, image, colour, x, y, vx, vy, scale, fade, resources::blend_additive, 0, 0,
                  false, false, 0);
}

void emit_candle_flame() {
    // Named values fix the order of the draws, as C++ leaves the order in which a call's arguments
    // are evaluated open.
    const float vx = random_f(20) - 10;
    const float vy = random_f(20) - 50;
    const float scale = random_f(10) / 7;
    emit_particle(flames(), "pfire", 0xAAFF7744, candle_x, screen_h() - 225, vx, vy, scale, 256);
}

void emit_start_sparkle() {
    const float x = random_f(core::screen_width);
    const float y = random_f(core::screen_height);
    const float vx = random_f(200) - 100;
    const float vy = random_f(200) - 100;
    const float scale = random_f(100) / 200;
    // These go in with the flames, so draw_candle first processes them in the next frame, beneath
    // the zoom effects drawn after it.
    emit_particle(flames(), "pflash", 0xFFAA44AA, x, y, vx, vy, scale, 512);
}

// One point of the picture's border sparkles with a chance of one in a hundred.
void maybe_emit_border_sparkle(int x, int y) {
    if (Random(100) != 1) return;
    const float vx = random_f(20) - 10;
    const float vy = random_f(20) - 10;
    const float scale = random_f(20) / 10;
    emit_particle(sparkles(), "pflash", 0xAAFF4422, static_cast<float>(x), static_cast<float>(y),
                  vx, vy, scale, 512);
}

// Both ends of each side are included, so a corner is tried once by each loop. A picture 304 by
// 228 makes 2 * 305 + 2 * 229 = 1068 tries, about eleven sparkles a burst.
void emit_border_sparkles() {
    const PictureRect rect = picture_rect();
    const auto rx = static_cast<int>(std::nearbyint(rect.x));
    const auto ry = static_cast<int>(std::nearbyint(rect.y));
    const auto rw = static_cast<int>(std::nearbyint(rect.w));
    const auto rh = static_cast<int>(std::nearbyint(rect.h));
    for (int x = rx; x <= rx + rw; ++x) {
        maybe_emit_border_sparkle(x, ry);
        maybe_emit_border_sparkle(x, ry + rh);
    }
    for (int y = ry; y <= ry + rh; ++y) {
        maybe_emit_border_sparkle(rx, y);
        maybe_emit_border_sparkle(rx + rw, y);
    }
}

// The window's alpha scaled by the glow, so the zoom's light fades in with it: alpha 200 at a glow
// of 51 gives 40.
int zoom_alpha(int alpha) {
    return static_cast<int>(std::nearbyint(static_cast<float>(alpha) * diary.zoom_glow / 255));
}

// Larger and larger copies of the growing picture around it.
void draw_zoom_trail(const DiaryFrame& frame) {
    // The current image set is shared state: it is switched to the previews for the scene's
    // picture and set to the main images afterwards, whatever it was before.
    resources::images_current = &resources::images_preview;
    // The largest copy, at 1.5 times, is drawn first and the one at 1.0 last, so each smaller copy
    // lies over the larger ones.
    for (int i = 5; i >= 0; --i) {
        draw_picture_at("scene" + frame.scene, resources::AlphaWhite(zoom_alpha(frame.alpha)),
                        resources::blend_normal, 1 + static_cast<float>(i) / 10);
    }
    resources::images_current = &resources::images_main;
}

}  // namespace

// True once more than 20 ms have passed since stored_at, which then moves to now, so a slow frame
// gives one burst and not several to catch up. While frame_factor is 0 the clock is left alone.
// Since a true answer uses up the burst, callers test it after their other conditions.
bool every_20_ms(double& stored_at) {
    const double now = engine::time_ms();
    if (now - stored_at <= burst_interval_ms || core::frame_factor == 0) return false;
    stored_at = now;
    return true;
}

// Tries each of the 511 rows from 120 to 630 with a chance of one in fifty, which makes about ten
// sparkles a call.
void emit_edge_sparkles(float x) {
    for (int y = static_cast<int>(edge_top); y <= static_cast<int>(edge_bottom); ++y) {
        if (Random(50) != 1) continue;
        const float sparkle_y = static_cast<float>(y) + random_f(20) - 10;
        const float vy = random_f(20) - 10;
        const float scale = random_f(10) / 5;
        emit_particle(sparkles(), "pflash", 0xFFAA8822, x, sparkle_y, 0, vy, scale, 512);
    }
}

// The candle dims as the zoom's glow rises; its glow turns ten degrees a second.
void draw_candle(const DiaryFrame& frame) {
    const float dimming = 1 - diary.zoom_glow / 255;
    const int alpha = static_cast<int>(std::nearbyint(dimming * static_cast<float>(frame.alpha)));
    DiaryClocks& clocks = diary.clocks;
    // This still holds the time of the previous drawing, as candle_at is updated below. The
    // remainder is taken in double before narrowing, so the angle stays smooth however large the
    // clock grows; 36000 ms make one full turn.
    const auto glow_angle = static_cast<float>(std::fmod(clocks.candle_at / 100, 360.0));
    resources::DrawImageEx("pflash", resources::WithAlpha(0xFFAA7744, alpha),
                           resources::blend_additive, candle_x, screen_h() - 240, glow_angle, 6, 6);
    resources::DrawImage("candle", resources::AlphaWhite(alpha), resources::blend_normal, 105,
                         screen_h() - 256);
    clocks.candle_at = engine::time_ms();
    // A flame needs the window more than half opaque, over 50 ms since the last one, and time that
    // is running.
    if (frame.alpha > 128 && clocks.candle_at - clocks.flame_at > flame_interval_ms &&
        core::frame_factor != 0) {
        clocks.flame_at = engine::time_ms();
        emit_candle_flame();
    }
    // Once the picture has reached full size, neither the flames nor the start sparkles are
    // processed any more.
    if (diary.preview_sx >= 1) return;
    effects::set_frame_time(flames(), static_cast<float>(core::frame_factor));
    effects::process(flames());
}

void draw_zoom_effects(const DiaryFrame& frame) {
    if (diary.preview_sx <= picture_rest_scale) return;
    // The cap of 255 matches the divisor in zoom_alpha and in the candle's dimming, so the light
    // never exceeds the window's alpha and the candle never goes below zero.
    diary.zoom_glow =
        std::min(diary.zoom_glow + static_cast<float>(zoom_glow_rate * core::frame_factor), 255.0f);
    if (core::click_effects_off) draw_zoom_trail(frame);
    const resources::TColour light = resources::AlphaWhite(zoom_alpha(frame.alpha));
    const float cx = static_cast<float>(core::screen_width) / 2;
    const float cy = screen_h() / 2;
    // Two copies of the light turn apart as the glow rises, up to 255 / 6 = 42.5 degrees each way.
    for (float angle : {-diary.zoom_glow / 6, diary.zoom_glow / 6})
        resources::DrawImageEx("t1", light, resources::blend_additive, cx, cy, angle, 2.5f, 2.5f);
}

// The turning page and the picture's border share burst_at, so when both could sparkle in one
// frame the page takes the burst. The start sparkles have their own clock and go on while the
// picture grows, when the other two have stopped.
void emit_open_diary_sparkles() {
    const bool at_rest = diary.preview_sx <= picture_rest_scale;
    if (at_rest && diary.turn != PageTurn::none && every_20_ms(diary.clocks.burst_at))
        emit_edge_sparkles(std::nearbyint(right_page_edge - diary.page_turn));
    if (diary.starting && every_20_ms(diary.clocks.start_burst_at)) {
        for (int i = 0; i < 3; ++i)
            emit_start_sparkle();
    }
    if (diary.starting && at_rest && every_20_ms(diary.clocks.burst_at)) emit_border_sparkles();
}

}  // namespace frontend
