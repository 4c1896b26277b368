/*
 * Emits the sparks over quest objects and under the mouse, all by way of effects::emit.
 * click_burst, burst_over and spot_sparkle draw on two shared particle systems, while the other
 * effects use the object's own `sparks` and `sparks2`; each gives up quietly when its system is
 * null. The paced effects keep their timers in the object and can be called again and again,
 * whereas click_burst and burst_over emit a full burst on every call. burst_over reads the object
 * as it is at that moment, so callers finish renaming and moving it first.
 */
#include "level/quest_sparks.h"

#include "core/frame_state.h"
#include "core/random.h"
#include "effects/particle_systems.h"
#include "effects/particles.h"
#include "level/paced.h"
#include "player/profile.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/loc_tables.h"

namespace level {

namespace {

using core::Random;
using resources::blend_additive;
constexpr resources::TColour white = 0xFFFFFFFF;
constexpr float bar_item_size = 64;

float random_f(int n) {
    return static_cast<float>(Random(n));
}

// Picture size of an object; an item in the bar or on the pointer counts as its slot's size.
void object_size(const tscene_obj& object, float& w, float& h) {
    // Returns before the picture is looked up, so in these states the size does not depend on the
    // object's name.
    if (object.state == "inv" || object.state == "select") {
        w = h = bar_item_size;
        return;
    }
    w = static_cast<float>(resources::ImageWidth(object.name));
    h = static_cast<float>(resources::ImageHeight(object.name));
}

// A spark that stands still, flashes and fades: the bursts differ in colour and spread.
void flash(effects::TParticleSystem& system, resources::TColour colour, float x, float y, float vx,
           float vy, float scale) {
    effects::emit(system, "pflash", colour, x, y, vx, vy, scale, 256, blend_additive, 0, 0, false,
                  false, 0);
}

// Red starts from 128, green and blue from 0, which pulls the random colour towards red.
resources::TColour warm_random(int alpha) {
    return resources::MakeARGB(alpha, 128 + Random(128), Random(128), Random(128));
}

}  // namespace

effects::TParticleSystem* flash_fx() {
    return effects::particle_systems[4];
}

effects::TParticleSystem* pspark_fx() {
    return effects::particle_systems[5];
}

void spot_sparkle(tscene_obj& object) {
    effects::TParticleSystem* system = pspark_fx();
    // The null test comes first, so the timer is not touched when there is no system.
    if (!system || !burst_due(object.spark_last, 60)) return;
    const float s = random_f(10) / 5;
    effects::emit(*system, "pspark", white, object.x + 5 * (random_f(20) - 10),
                  object.y + 40 + random_f(20), 0, -40 - 20 * s, 0, 128 + 40 * s, blend_additive, 0,
                  1.2f * s, false, true, 0);
}

void ambient_sparkle(tscene_obj& object) {
    // Waits until the object's previous spark is gone, so sparks do not pile up; visited objects
    // get none.
    if (!object.sparks2 || object.sparks2->count != 0 || object.visited) return;
    if (object.state == "inv" || object.state == "select") return;
    // The key joins scene and object, such as "scene7_q_plate", so the same object name can be
    // listed for one scene and not for another.
    if (!resources::loc_spark.ContainsText(level.scene_name + "_" + object.name)) return;
    object.spark_wait += static_cast<float>(core::frame_factor);
    // Later chapters sparkle more rarely.
    const float wait = random_f(10) / 10 + 2 + static_cast<float>(player::reached_chapter) / 5;
    // The limit is drawn anew on each call: for chapter 5 it is 2 + 1 plus the random part.
    if (object.spark_wait < wait) return;
    object.spark_wait = 0;
    const int w = resources::ImageWidth(object.name);
    const int h = resources::ImageHeight(object.name);
    // The offset from the centre is halved, which keeps the spark in the middle part of the
    // picture.
    effects::emit(*object.sparks2, "pspark", white,
                  object.x + (random_f(w) - static_cast<float>(w) / 2) / 2,
                  object.y + (random_f(h) - static_cast<float>(h) / 2) / 2, 0, 0, 0,
                  256 - random_f(128), blend_additive, 0, 2, false, true, 0);
}

void click_burst() {
    effects::TParticleSystem* system = flash_fx();
    if (!system) return;
    const auto x = static_cast<float>(core::mouse_x);
    const auto y = static_cast<float>(core::mouse_y);
    // All flashes start at the mouse position; only their random speeds spread them out.
    for (int i = 0; i < 51; ++i) {
        flash(*system, 0xFF224422, x, y, random_f(100) - 50, random_f(100) - 50, random_f(10) / 10);
    }
}

void burst_over(int index) {
    effects::TParticleSystem* system = flash_fx();
    if (!system || index < 0 || index >= level.quest_count) return;
    const tscene_obj& object = level.quest_objs[index];
    float w = 0, h = 0;
    object_size(object, w, h);
    // Bar items are drawn shifted by the scroll, so their sparks must be shifted too.
    const float d = object.state == "inv" ? level.inv_scroll : 0;
    // Larger pictures get more sparks: an item in the bar gives 64 + 64 + 1 = 129.
    const int particles = static_cast<int>(w + h) + 1;
    for (int i = 0; i < particles; ++i) {
        flash(*system, 0xFFAA8822, object.x - w / 2 + random_f(static_cast<int>(w)) + d,
              object.y - h / 2 + random_f(static_cast<int>(h)), random_f(20) - 10,
              random_f(20) - 10, random_f(10) / 10);
    }
}

// Follows fly_x and fly_y, not the object's own x and y.
void flight_burst(tscene_obj& object) {
    if (!object.sparks || !burst_due(object.spark_time, 20)) return;
    for (int i = 0; i < 16; ++i) {
        flash(*object.sparks, warm_random(0x40), object.fly_x + (random_f(40) - 20) / 2,
              object.fly_y + (random_f(40) - 20) / 2, (random_f(50) - 25) / 2,
              (random_f(50) - 25) / 2, random_f(10) / 5);
    }
}

// Shares spark_time with flight_burst, so the two pace each other on one object. Fewer sparks than
// there, but with speeds spread eight times as wide.
void reward_burst(tscene_obj& object) {
    if (!object.sparks || !burst_due(object.spark_time, 20)) return;
    for (int i = 0; i < 6; ++i) {
        flash(*object.sparks, warm_random(0x80), object.x + random_f(40) - 20,
              object.y + random_f(40) - 20, 4 * (random_f(50) - 25), 4 * (random_f(50) - 25),
              random_f(10) / 5);
    }
}

}  // namespace level
