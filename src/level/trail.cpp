/*
 * Turns the marked pixels of a picture into points, lights those the lamp passes and hands over to
 * end_scene once all are lit. trail_frame drives it: it settles the sound, builds the points on
 * the first frame after reset_trail, runs the light and count ticks, then draws. The ticks go by
 * the engine clock, at most one of each a frame, while end_scene gets game time.
 * level.trail_points and level.trail_count must agree, since the path counts as lit when the
 * number of lit points equals trail_count.
 */
#include "level/trail.h"

#include <algorithm>
#include <cmath>

#include "core/frame_state.h"
#include "core/pointer.h"
#include "core/random.h"
#include "core/scene_still.h"
#include "engine/app.h"
#include "engine/sound.h"
#include "engine/texture.h"
#include "gui/element_list.h"
#include "level/level.h"
#include "level/trail_ending.h"
#include "resources/draw_image.h"
#include "resources/fonts.h"
#include "resources/geometry.h"
#include "resources/images.h"
#include "resources/sounds.h"

namespace level {

TrailState trail;

namespace {

using core::Random;

constexpr double tick_ms = 50;
// The lamp's light falls 40 pixels left of and 50 above the pointer.
constexpr float light_dx = -40;
constexpr float light_dy = -50;
constexpr float light_reach = 48;
constexpr float glow_drift = 20;
constexpr const char* trail_sound = "magicalforce_2";

// Multiplies the trail's share by the general sound volume: a share of 50 at volume 80 gives 0.5 *
// 80 / 100 = 0.4.
void set_trail_volume() {
    const int index = resources::sounds.IndexOfSound(trail_sound);
    engine::Sound* sound = resources::sounds.entries[static_cast<size_t>(index)].sound;
    if (!sound) return;
    engine::sound_set_volume(
        sound, trail.voice,
        trail.volume / 100 * static_cast<float>(resources::sounds.volume) / 100);
}

void restart_sound() {
    resources::sounds.PlaySound(trail_sound, true);
    const int index = resources::sounds.IndexOfSound(trail_sound);
    trail.voice = resources::sounds.entries[static_cast<size_t>(index)].channel;
    trail.lamp_near = false;
    trail.volume = 0;
    set_trail_volume();
    trail.sound_paused = false;
}

// The sound stops while a message or the pause window freezes the scene.
void pause_or_resume_sound() {
    if (core::scene_frozen && !trail.sound_paused) {
        resources::sounds.StopSound(trail_sound);
        trail.sound_paused = true;
    } else if (!core::scene_frozen && trail.sound_paused && !trail.ending &&
               level.trail_count > 0) {
        restart_sound();
    }
}

// Each step moves the offset by -4 to 4, small steps being likelier, and the clamp keeps a glow
// within 20 pixels of its point on each axis.
void drift(float& offset) {
    offset =
        std::clamp(offset + static_cast<float>(Random(5) - Random(5)), -glow_drift, glow_drift);
}

void light(tpointv& point) {
    point.lit = true;
    point.light = 255;
    drift(point.dx);
    drift(point.dy);
}

void light_tick(double t, double now) {
    // A frozen scene passes t as 0, which stops the lamp from lighting points.
    if (now - trail.light_tick_at <= tick_ms || t == 0) return;
    trail.light_tick_at = now;
    trail.lamp_near = false;
    const float lamp_x = static_cast<float>(core::mouse_x) + light_dx;
    const float lamp_y = static_cast<float>(core::mouse_y) + light_dy;
    for (tpointv& point : level.trail_points) {
        if (resources::point_distance(lamp_x, lamp_y, static_cast<float>(point.x),
                                      static_cast<float>(point.y)) >= light_reach) {
            continue;
        }
        trail.lamp_near = true;
        // Points already lit go through this again at every tick under the lamp, so they flicker
        // in size from 0 to 0.9 and wander.
        point.size = static_cast<float>(Random(10)) / 10;
        light(point);
    }
    if (trail.lamp_near) {
        resources::Approach(trail.volume, 100, 0.1f);
    } else {
        // Away from the path the sound sinks one step a tick to a share of 1, not to silence; from
        // 100 that takes about 5 seconds.
        resources::StepTowards(trail.volume, 1, 1);
    }
    set_trail_volume();
}

int lit_points() {
    return static_cast<int>(std::count_if(level.trail_points.begin(), level.trail_points.end(),
                                          [](const tpointv& point) { return point.lit; }));
}

// Once more than 99 in a hundred points are lit, the rest light up by themselves.
void count_tick(double now) {
    if (now - trail.count_tick_at <= tick_ms) return;
    trail.count_tick_at = now;
    const int lit = lit_points();
    const int count = level.trail_count;
    trail.percent = count == 0 ? 100 : static_cast<int>(std::lround(100.0 * lit / count));
    // The test is strict: of 200 points 198 are not enough and 199 are, and a trail of 100 points
    // or fewer needs every one.
    if (count == 0 || static_cast<long>(lit) * 100 <= static_cast<long>(count) * 99) return;
    resources::sounds.StopSound(trail_sound);
    // This repeats at each tick after the path is lit, frozen scene or not, so the glows keep
    // moving while end_scene runs.
    for (tpointv& point : level.trail_points) {
        point.size = std::clamp(point.size + static_cast<float>(Random(10) - 5) / 10, -1.0f, 1.0f);
        light(point);
    }
}

void draw_glows() {
    for (const tpointv& point : level.trail_points) {
        if (!point.lit) continue;
        resources::DrawImageEx("pflash",
                               resources::WithAlpha(0xFFFF4422, static_cast<int>(point.light)),
                               resources::blend_additive, static_cast<float>(point.x) + point.dx,
                               static_cast<float>(point.y) + point.dy, 0, point.size, point.size);
    }
}

void draw_lamp() {
    const auto x = static_cast<float>(core::mouse_x);
    const auto y = static_cast<float>(core::mouse_y);
    resources::DrawImageEx("mag1", 0xFFFF0088, resources::blend_additive, x, y, 0, 1, 1);
    resources::DrawImageEx("mag", 0xFFFFFFFF, resources::blend_normal, x, y, 0, 1, 1);
    resources::TAsphyreFont* font = resources::Font(*gui::gui_fonts, gui::gui_font);
    resources::DrawTextCentred(font, {x - 38, y - 50}, std::to_string(trail.percent) + "%",
                               resources::ColourPair(0xFFFFFF00, 0xFFFF0000), 1);
}

}  // namespace

void reset_trail() {
    level.trail_count = 0;
    level.trail_points.clear();
    level.trail_built = false;
    trail = TrailState{};
}

void build_trail() {
    level.trail_points.clear();
    // Set before the picture is looked up, so a missing picture is not tried again every frame.
    level.trail_built = true;
    engine::Texture* picture = resources::ImageTexture(resources::images_main, "trail");
    if (picture) {
        const std::vector<std::uint8_t>& pixels = engine::texture_pixels(picture);
        for (int y = 0; y < picture->height; ++y) {
            for (int x = 0; x < picture->width; ++x) {
                // Four bytes a pixel, row by row, red first: in a picture 1024 wide, pixel (3, 2)
                // starts at byte (2 * 1024 + 3) * 4 = 8204.
                const size_t red = (static_cast<size_t>(y) * picture->width + x) * 4;
                if (red < pixels.size() && pixels[red] != 0) level.trail_points.push_back({x, y});
            }
        }
    }
    level.trail_count = static_cast<int>(level.trail_points.size());
    if (level.trail_count == 0) {
        engine::log_line("trail: " + level.scene_name +
                         " has no path in its picture \"trail\"; the trail counts as lit");
    }
}

void trail_frame() {
    const double live_t = core::frame_factor;
    // end_scene freezes the scene itself, so it gets live_t; with the zeroed t its timer would
    // stand still.
    double t = live_t;
    const double now = engine::time_ms();
    pause_or_resume_sound();
    if (core::scene_frozen) {
        t = 0;
        trail.lamp_near = false;
    }
    if (!level.trail_built) {
        build_trail();
        trail.lamp_near = false;
        trail.volume = 0;
        if (core::scene_frozen) {
            // Marks the sound as paused though it has not started, so pause_or_resume_sound starts
            // it once the scene is no longer frozen.
            trail.sound_paused = true;
        } else if (level.trail_count > 0) {
            restart_sound();
        }
    }
    light_tick(t, now);
    count_tick(now);
    // Counted after count_tick, so points it has just lit are included; an empty trail gives 0 ==
    // 0 and starts the ending at once.
    const bool all_lit = lit_points() == level.trail_count;
    if (!all_lit) {
        trail.ending = false;
        trail.end_timer = 0;
        trail.end_flash = 0;
    }
    resources::fill_screen(0x000000, 0x44);
    // At 50 a second the timer reaches 255 after 5.1 seconds; from then on the first chapter draws
    // no glows under its storm.
    const bool storm_time = level.chapter == 1 && trail.end_timer >= 255;
    if (!storm_time) draw_glows();
    if (all_lit) end_scene(live_t);
    if (!core::scene_frozen && !all_lit && core::trail_cursor) draw_lamp();
}

}  // namespace level
