/*
 * Plays the balloon storm one frame per call, with its progress kept in the shared storm object.
 * storm_frame sets the sequence up when it is not marked as started, decides whether it is over,
 * then moves things and draws them from back to front. The strike joins the two halves: until it
 * happens move() drifts the balloon, and from then on draw_sky() drops it and trails smoke.
 * Movement is scaled by the frame factor, while emissions wait on the engine clock. restart_storm
 * only clears the started flag, so the reset happens in the next storm_frame.
 */
#include "app/storm.h"

#include <cmath>

#include "core/frame_state.h"
#include "core/paths.h"
#include "core/random.h"
#include "effects/particle_systems.h"
#include "engine/app.h"
#include "engine/screen.h"
#include "level/level_hooks.h"
#include "puzzles/screen_frame.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/fonts.h"
#include "resources/geometry.h"
#include "resources/loc_tables.h"
#include "resources/sounds.h"

namespace app {

Storm storm;

namespace {

// Indexes into effects::particle_systems. system() dereferences the entry unchecked, so all four
// systems must exist before the first frame.
constexpr int lightning_system = 17, rain_system = 18, strike_system = 19, smoke_system = 20;
constexpr float base_x = 160, base_y = 240;
// The sky's base point for the lightning and the rain.
constexpr float sky_x = 80, sky_y = 150;
// Shortest gap between bursts of rain or smoke, so at most about 20 bursts a second.
constexpr double emission_interval_ms = 50;
constexpr resources::TColour white = 0xFFFFFFFF;
constexpr resources::TColour storm_grey = 0xFFCAB5A7;

effects::TParticleSystem& system(int number) {
    return *effects::particle_systems[static_cast<size_t>(number)];
}

float ff() {
    return static_cast<float>(core::frame_factor);
}
float screen_w() {
    return static_cast<float>(core::screen_width);
}
float screen_h() {
    return static_cast<float>(core::screen_height);
}

// The step is set afresh each time because ff() changes from frame to frame.
void run(int number) {
    effects::set_frame_time(system(number), ff());
    effects::process(system(number));
}

// Emissions follow the engine clock but stop while the game stands still.
bool due(double& last, double wait) {
    // Taking the absolute difference lets emissions resume even if the clock reads earlier than
    // the stored time. Since last becomes now, a long pause yields one emission and no backlog.
    // While the frame factor is 0, last stays as it was.
    const double now = engine::time_ms();
    if (std::fabs(now - last) <= wait || core::frame_factor == 0) return false;
    last = now;
    return true;
}

// The emission times and flash_extra are left alone, so they carry over from an earlier showing.
void set_up() {
    storm.storm_skip = false;
    storm.shar_x = 280;
    storm.shar_y = 0;
    storm.strike_count = 0;
    storm.storm_zoom = 1;
    storm.cloud_x = 800;
    storm.storm_started = true;
    resources::sounds.PlaySound("storm", true);
}

// flash_extra holds from one flash to the next, but the second random part is drawn again on every
// call, so the threshold wavers by up to 999 ms. A flash therefore needs a gap of 1000 to 4398 ms,
// or 3200 to 6598 ms once far is set.
void lightning(bool far) {
    double wait = storm.flash_extra + 1000 + core::Random(1000);
    if (far) wait += 2200;
    if (due(storm.flash_last, wait)) {
        storm.flash_extra = core::Random(2400);
        effects::emit(system(lightning_system), "pmolb1", 0x66CAB5A7,
                      static_cast<float>(core::Random(core::screen_width - 200)) + sky_x + 100,
                      static_cast<float>(core::Random(5)) + sky_y + 220, 0, 0, 2, 512,
                      resources::blend_additive, static_cast<float>(core::Random(20) - 10), 0, true,
                      false, 0);
        // Cuts off a clap that is still sounding, so the new one starts from its beginning.
        resources::sounds.StopSound("lt1");
        resources::sounds.PlaySound("lt1", false);
    }
    run(lightning_system);
}

void rain() {
    if (due(storm.rain_last, emission_interval_ms)) {
        // Nine columns 100 pixels apart, each with a random shift of 0 to 99, cover x from 80 to
        // 979 without a gap.
        for (int i = 0; i < 9; ++i) {
            effects::emit(system(rain_system), "prain", 0x88D5C5BA,
                          static_cast<float>(core::Random(100)) + sky_x + 100.0f * i,
                          static_cast<float>(core::Random(5)) + sky_y,
                          static_cast<float>(core::Random(20) - 50),
                          static_cast<float>(core::Random(50) + 300),
                          core::Random(10) / 20.0f + 0.5f, 128, resources::blend_additive, -10, 0,
                          true, false, 0);
        }
    }
    run(rain_system);
}

// vx_offset shifts a random 0 to 49: -20 gives -20 to 29, -50 gives -50 to -1. The vertical speed
// of -50 to -1 is upward.
void smoke_puff(float x, float y, float vx_offset) {
    effects::emit(system(smoke_system), "psmoke", 0x11CAB5A7, x, y,
                  static_cast<float>(core::Random(50)) + vx_offset,
                  static_cast<float>(core::Random(50) - 50), core::Random(50) / 20.0f + 1, 64,
                  resources::blend_additive, 0, 0, false, false, 0);
}

void smoke(float px, float py) {
    if (due(storm.smoke_last, emission_interval_ms)) {
        smoke_puff(static_cast<float>(core::Random(20)) + px + 40,
                   static_cast<float>(core::Random(20)) + py - 60, -20);
        smoke_puff(static_cast<float>(core::Random(20)) + px - 10,
                   static_cast<float>(core::Random(20)) + py - 10, -50);
    }
    run(smoke_system);
}

void strike() {
    // Strikes once per showing, when move() has brought shar_x to its target of 350. Particles
    // left in the strike system hold it back until they are gone.
    if (storm.shar_x < 350 || storm.strike_count >= 1 || system(strike_system).count > 0) return;
    resources::sounds.PlaySound("mol", false);
    effects::emit(system(strike_system), "pmolb1", storm_grey, storm.shar_x + 150,
                  storm.shar_y + 140, 0, 0, 1.5f, 512, resources::blend_additive,
                  static_cast<float>(10 - core::Random(20)), 0, true, false, 0);
    storm.strike_count += 1;
}

void move() {
    // The drift of 70 pixels at 15 a second takes about 4.7 seconds at normal speed, in which
    // shar_y reaches about 14. After the strike draw_sky() steers the balloon instead, so the two
    // must not both run.
    if (storm.strike_count == 0) {
        resources::StepTowards(storm.shar_x, 350, 15 * ff());
        resources::StepTowards(storm.shar_y, 100, 3 * ff());
    }
    resources::StepTowards(storm.storm_zoom, 1.2f, 0.015f * ff());
    resources::StepTowards(storm.cloud_x, 0, 3 * ff());
}

// Everything inside the picture's window: sky, clouds, lightning, the balloon and the rain.
void draw_sky() {
    const float w = screen_w(), h = screen_h();
    // At 1024 by 768 the window is 924 by 508 pixels, from (50, 130). The push needs the matching
    // clip_pop at the end, or the film, frame and caption would be clipped too.
    engine::clip_push(50, 130, core::screen_width - 100, core::screen_height - 260);
    const float zoom = storm.storm_zoom;
    resources::DrawImageEx("in_bg", white, resources::blend_normal, w / 2, h / 2, 0, zoom * 1.8f,
                           zoom * 1.6f);
    resources::DrawImageEx("in_obl", white, resources::blend_normal, storm.cloud_x, 270, 0,
                           zoom * 1.2f, zoom * 1.2f);
    resources::DrawImageEx("in_obl", white, resources::blend_normal, storm.cloud_x - 450, 250, 0,
                           1.5f * zoom, 1.5f * zoom);
    // Run before the balloon is drawn, so the flashes lie behind it; the strike and the rain come
    // after it and lie in front.
    lightning(storm.shar_x >= 350);
    resources::DrawImageEx("in_shar", white, resources::blend_normal, base_x + storm.shar_x,
                           base_y + storm.shar_y, 0, zoom, zoom);
    strike();
    // strike() has just run, so the fall starts in the very frame of the strike. From about 14,
    // shar_y needs some 9.5 seconds at 30 a second to reach the 300 that ends the sequence.
    if (storm.strike_count >= 1) {
        resources::StepTowards(storm.shar_y, h, 30 * ff());
        resources::StepTowards(storm.shar_x, w, 15 * ff());
        smoke(std::nearbyint(base_x + storm.shar_x), std::nearbyint(320 + storm.shar_y));
    }
    run(strike_system);
    rain();
    engine::clip_pop();
}

void draw_caption() {
    resources::TAsphyreFont* font = resources::Font(resources::fonts, resources::font_1);
    // Without the font the caption is left out, but the sequence and its click still work.
    if (!font) return;
    font->scale = 1;
    resources::DrawTextCentred(font, resources::MakePoint(screen_w() / 2, screen_h() - 70),
                               resources::loc_strings.Get("click_cont"),
                               resources::ColourPair(white, 0xFFAA8833), 1);
}

}  // namespace

bool storm_frame() {
    resources::DrawImage("table2", white, resources::blend_normal, 0, 0);
    // Must precede the tests below, or the end position or skip flag of an earlier showing would
    // finish the new one at once.
    if (!storm.storm_started) set_up();
    bool finished = false;
    // A click skips only once the balloon has drifted 20 pixels, about 1.3 seconds.
    if (storm.shar_x >= 300 && core::clicked) storm.storm_skip = true;
    // Tested before this frame's movement, so the frame that reaches the end is still drawn.
    if (storm.shar_y >= 300 || storm.storm_skip) {
        // Both conditions persist, so further calls keep returning true until restart_storm leads
        // to a new set-up.
        finished = true;
        resources::sounds.StopSound("storm");
    }
    move();
    draw_sky();
    resources::DrawOldFilm("old", 255, screen_w() / 2, screen_h() / 2, 0);
    resources::DrawImageEx("demo_ram", white, resources::blend_normal, screen_w() / 2,
                           screen_h() / 2, 0, 0.98f, 0.98f);
    puzzles::draw_screen_frame(255);
    draw_caption();
    return finished;
}

void restart_storm() {
    storm.storm_started = false;
}

void register_storm() {
    level::hooks.storm_frame = storm_frame;
    level::hooks.restart_storm = restart_storm;
}

}  // namespace app
