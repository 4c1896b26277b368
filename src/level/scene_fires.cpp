// Fires, drifting glows, the portal's sparkles, the study's dust, the coil's sparks and the
// beacon's glimmer: bursts paced by the clock, each particle additive and without gravity.
#include <cmath>

#include "core/frame_state.h"
#include "core/paths.h"
#include "core/random.h"
#include "effects/particle_systems.h"
#include "level/ambience_particles.h"
#include "level/ambience_parts.h"
#include "level/paced.h"
#include "resources/draw_image.h"

namespace level {

namespace {

constexpr resources::TColour fire_colour = 0xAAAA4422;

float r(int n) {
    return static_cast<float>(core::Random(n));
}

void spark(effects::TParticleSystem& system, const char* image, resources::TColour colour, float x,
           float y, float vx, float vy, float scale, float fade) {
    effects::emit(system, image, colour, x, y, vx, vy, scale, fade, resources::blend_additive, 0, 0,
                  false, false, 0);
}

// A particle that keeps its angle, so that the software screen draws it without turned copies.
void mote(const char* image, resources::TColour colour, float x, float y, float vx, float vy,
          float scale, float fade, bool shrink) {
    effects::emit(flash_particles, image, colour, x, y, vx, vy, scale, fade,
                  resources::blend_additive, 0, 0, true, shrink, 0);
}

void finish(effects::TParticleSystem& system) {
    effects::set_frame_time(system, static_cast<float>(core::frame_factor));
    effects::process(system);
}

// A flame rising from a fire that is not the first scene's.
void flame(float x, float y, float scale, float fade) {
    spark(fire_particles, "pfire", fire_colour, x, y, r(20) - 10, r(20) - 40, scale, fade);
}

}  // namespace

void scene1_fire(float x, float y, int q) {
    static double last = 0;
    if (burst_due(last, 20.0 * q + 20)) {
        const auto value = static_cast<float>(q);
        const float dx[5] = {r(30) - 50, r(30) - 15, r(40) + 20, r(30) + 65, r(30) + 95};
        const float dy[5] = {r(10) - 5, r(10) - 5, r(10) - 5, r(10) - 15, r(10) - 15};
        const float scale[5] = {0.2f, 0.3f, 0.4f, 0.3f, 0.2f};
        const float fade[5] = {192, 160, 128, 160, 192};
        for (int i = 0; i < 5; ++i) {
            spark(fire_particles, "pfire", 0xFFAA4422, x + dx[i], y + dy[i], r(20) - 10,
                  r(20) + 20 * value - 40, r(10) / 10 + scale[i], fade[i] - r(64));
        }
    }
    finish(fire_particles);
}

void side_fire(float x, float y) {
    static double last = 0;
    if (burst_due(last, 20)) {
        flame(x + r(40) + 20, y + r(10) - 5, r(10) / 10 + 0.4f, 128 - r(64));
        flame(x + r(30) + 65, y + r(10) - 15, r(10) / 10 + 0.3f, 160 - r(64));
    }
    finish(fire_particles);
}

void scene4_fires() {
    static double last = 0;
    if (burst_due(last, 20)) {
        flame(r(30) + 225, r(10) + 325, r(10) / 10 + 0.4f, 128 - r(64));
        flame(r(30) + 725, r(10) + 325, r(10) / 10 + 0.4f, 128 - r(64));
    }
    finish(fire_particles);
}

void scene2_glows(float x, float y) {
    static double last = 0;
    if (burst_due(last, 50)) {
        for (int k = 0; k < 3; ++k) {
            spark(flash_particles, "pflash", 0xFF223322, x + r(40) + 40 * static_cast<float>(k),
                  y + r(5), r(20) - 15, r(50) + 10, r(10) / 50 + 0.1f, 64);
        }
        for (int k = 0; k < 3; ++k) {
            spark(flash_particles, "pflash", 0xFF223322, x + r(50) + 50 * static_cast<float>(k),
                  y + r(5) + 110, r(20) - 20, r(50) + 10, r(10) / 50 + 0.1f, 128);
        }
    }
    finish(flash_particles);
}

void scene5_glows(float x, float y) {
    static double last = 0;
    if (burst_due(last, 50)) {
        for (int k = 0; k < 10; ++k) {
            spark(flash_particles, "pflash", 0xFF446644, x + r(100) + 100 * static_cast<float>(k),
                  y + r(5), r(20) - 15, r(50) + 10, r(10) / 50 + 0.1f, 64);
        }
    }
    finish(flash_particles);
}

void study_dust() {
    static double last = 0;
    // A mote now and then in the cone under the desk lamp's shade, drifting slowly down;
    // few and small, as the study's frame is already a busy one.
    if (burst_due(last, 450)) {
        mote("pflash", 0xFF5A4A30, r(70) + 302, r(60) + 372, r(12) - 6, r(8) + 2,
             r(4) / 100 + 0.05f, 70 - r(20), false);
    }
    finish(flash_particles);
}

void coil_sparks() {
    static double last = 0;
    static double pause = 300;
    // The crackle comes at uneven pauses, from the coil's crown or one of its two spheres.
    if (burst_due(last, pause)) {
        pause = 120 + r(500);
        const float points[3][2] = {{512, 94}, {430, 150}, {592, 150}};
        const float* at = points[core::Random(3)];
        mote("pflash", 0xFF3050A0, at[0], at[1], 0, 0, 0.5f, 900, false);
        for (int k = 0; k < 3; ++k) {
            mote("pspark", 0xFFA0D0FF, at[0] + r(10) - 5, at[1] + r(10) - 5, r(160) - 80,
                 r(120) - 80, r(10) / 40 + 0.2f, 700 - r(200), true);
        }
    }
    finish(flash_particles);
}

void beacon_glimmer() {
    static double last = 0;
    static float phase = 0;
    phase += static_cast<float>(core::frame_factor);
    // The cold lens breathes a faint light and now and then a glint runs over its glass.
    const float breath = 30 + 18 * std::sin(phase * 1.3f);
    resources::DrawImageEx("pflash", resources::WithAlpha(0xFF6A8AC0, static_cast<int>(breath)),
                           resources::blend_additive, 512, 340, 0, 1.1f, 1.7f);
    if (burst_due(last, 400)) {
        mote("pspark", 0xFFC8DCFF, r(60) + 482, r(110) + 285, 0, r(10) - 5, r(10) / 40 + 0.25f,
             300 - r(80), true);
    }
    finish(flash_particles);
}

void portal_sparkles() {
    static double last = 0;
    effects::TParticleSystem* system = effects::particle_systems[0];
    if (!system) return;
    if (burst_due(last, 20)) {
        spark(*system, "pflash", 0xFF2255FF, r(core::screen_width), r(core::screen_height),
              r(20) - 10, r(20) - 30, r(10) / 40, 128 - r(64));
    }
    finish(*system);
}

}  // namespace level
