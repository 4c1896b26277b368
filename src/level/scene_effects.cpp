/*
 * Emits the water particles of two scene objects. Each call adds at most one particle, when 20 ms
 * have passed since that effect's last, and then moves the whole system on by the frame's time.
 * Without a system 0 both effects do nothing.
 */
#include "level/scene_effects.h"

#include "core/frame_state.h"
#include "core/random.h"
#include "effects/particle_systems.h"
#include "level/paced.h"
#include "resources/draw_image.h"

namespace level {

namespace {

using core::Random;

float random_f(int n) {
    return static_cast<float>(Random(n));
}

// Both effects share system 0 with the portal's sparkles; the scenes never meet.
effects::TParticleSystem* object_system() {
    return effects::particle_systems[0];
}

// Needed on calls without a new particle too, or those already in flight would stand still between
// bursts. The frame time is set first, for the step that follows.
void finish(effects::TParticleSystem& system) {
    effects::set_frame_time(system, static_cast<float>(core::frame_factor));
    effects::process(system);
}

}  // namespace

void luk_drops() {
    static double last_burst = 0;
    effects::TParticleSystem* system = object_system();
    if (!system) return;
    if (burst_due(last_burst, 20)) {
        // Each drop keeps its full alpha and grows from nothing.
        effects::emit(*system, "pel", 0xFF66AAFF, random_f(10) + 505, random_f(20) + 390,
                      random_f(30) - 15, random_f(100) - 20, 0, 512 - random_f(64),
                      resources::blend_additive, 0.1f, random_f(10) / 2.5f + 3, false, true, 0);
    }
    finish(*system);
}

void statue_spray(float x, float y) {
    static double last_burst = 0;
    effects::TParticleSystem* system = object_system();
    if (!system) return;
    // Starts within 5 pixels sideways and 10 up or down of the given point, with an upward speed
    // of 10 to 109.
    if (burst_due(last_burst, 20)) {
        effects::emit(*system, "pwater", 0xFF0088FF, x + random_f(10) - 5, y + random_f(20) - 10,
                      random_f(80) - 40, -random_f(100) - 10, 0, 300 - random_f(64),
                      resources::blend_additive, 0.1f, random_f(10) / 5 + 2, false, true, 3);
    }
    finish(*system);
}

}  // namespace level
