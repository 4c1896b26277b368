#include "app/game_state.h"

#include <algorithm>
#include <cmath>

#include "app/cursor.h"
#include "app/frame_state.h"
#include "app/paths.h"
#include "app/scene_still.h"
#include "app/screen_sequence.h"
#include "effects/particle_systems.h"
#include "engine/draw2d.h"
#include "gui/element_list.h"
#include "gui/handlers.h"
#include "level/level.h"
#include "level/messages.h"
#include "puzzles/screen_frame.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/sounds.h"

namespace app {

bool miss_sound_ok = false;
int miss_clicks = 0;
float since_click = 0;
bool click_lock = false;
float click_lock_timer = 0;
int lock_flash_alpha = 0;
bool drain_shown = false;

namespace {

constexpr float miss_interval_ms = 300;
constexpr float lock_ms = 3000;

float opacity_of(const char* window) { return gui::element_named(window).opacity; }
bool shown(const char* window) { return gui::element_named(window).show; }
bool mode_is(const char* mode) { return level::level.mode == mode; }

void unlock() {
    since_click = 0;
    miss_clicks = 0;
    click_lock = false;
    click_lock_timer = 0;
}

// The penalty only watches a search: the scene-wide one or a close-up, with no pause menu
// and no found clue in front of it.
void run_penalty_timers() {
    const bool searching = (mode_is("ispy") && shown("wnd_game")) || shown("wnd_ho");
    if (opacity_of("wnd_pause") != 0 || opacity_of("wnd_fclue") != 0 || !searching) {
        unlock();
        return;
    }
    if (!click_lock) {
        since_click += static_cast<float>(1000 * frame_factor);
        if (since_click > miss_interval_ms) miss_clicks = 0;
    } else {
        clicked = false;
        click_lock_timer += static_cast<float>(1000 * frame_factor);
        if (click_lock_timer > lock_ms) unlock();
    }
}

void run_scene_step() {
    gui::Handler::named("hint_frame")();
    gui::Handler::named("scene_backdrop")();
    if (mode_is("ispy")) {
        gui::Handler::named("search_frame")();
    } else if (mode_is("quest") || mode_is("trail")) {
        gui::Handler::named("quest_frame")();
    }
    gui::Handler::named("light_flicker")();
}

void update_lock_flash() {
    if (click_lock) {
        lock_flash_alpha = std::min(255, static_cast<int>(std::nearbyint(click_lock_timer / 2)));
    } else {
        lock_flash_alpha = std::max(0, lock_flash_alpha - 8);
    }
}

void draw_still() {
    const float step = static_cast<float>(256 * frame_factor);
    if (scene_frozen && snapshot_taken) {
        snapshot_alpha = std::min(255.0f, snapshot_alpha + step);
    } else {
        snapshot_alpha = std::max(0.0f, snapshot_alpha - step);
    }
    if (snapshot_alpha <= 0 || !snapshot_texture) return;
    engine::set_blend_mode(engine::BlendMode::normal);
    engine::set_colour_mode(engine::ColourMode::mix);
    engine::Sprite still;
    still.w = screen_width;
    still.h = screen_height;
    still.colour = resources::WithAlpha(0xFFFFFFFF, std::nearbyint(snapshot_alpha));
    engine::draw_sprite(snapshot_texture, still);
}

// A click that nothing took during a search counts as a miss.
void count_miss_click() {
    if (opacity_of("wnd_pause") != 0 || opacity_of("wnd_fclue") != 0 ||
        opacity_of("wnd_imes") != 0)
        return;
    if (!(mode_is("ispy") || shown("wnd_ho")) || click_lock || !clicked) return;
    if (since_click < miss_interval_ms || miss_clicks == 0) {
        ++miss_clicks;
        if (miss_sound_ok) resources::sounds.PlaySound("ho_negative_click", false);
    } else {
        miss_clicks = 0;
    }
    since_click = 0;
    if (miss_clicks > 2) {
        if (!drain_shown) {
            level::show_note("drain");
            drain_shown = true;
        }
        resources::sounds.PlaySound("haunted", false);
        click_lock = true;
        miss_clicks = 0;
        lock_flash_alpha = 0;
    }
}

void draw_lock_flash() {
    if (lock_flash_alpha <= 0) return;
    resources::DrawImageRect("t1", resources::WithAlpha(0xFFFFFFFF, lock_flash_alpha), 2, 0, 0,
                             screen_width, screen_height);
    fill_screen(0xFF0000, resources::AlphaOf(resources::WithAlpha(0x55FF0000, lock_flash_alpha)));
}

void draw_over_the_scene() {
    if (mode_is("trail")) gui::Handler::named("draw_trail")();
    effects::process(*effects::particle_systems[5]);
    gui::draw_all_elements();
    if (mode_is("ispy") && opacity_of("wnd_game") < 255) miss_sound_ok = false;
    count_miss_click();
    draw_lock_flash();
    effects::process(*effects::particle_systems[4]);
    puzzles::draw_screen_frame(255);
    draw_cursor();
}

}  // namespace

void run_game_state() {
    miss_sound_ok = true;
    play_time += frame_seconds;
    for (int system : {4, 5}) {
        effects::set_frame_time(*effects::particle_systems[system],
                                static_cast<float>(frame_factor));
    }
    if (opacity_of("wnd_pause") > 0) clicked = false;
    run_penalty_timers();
    const double live_frame_factor = frame_factor;
    if (scene_frozen) frame_factor = 0;
    if (!scene_frozen || snapshot_alpha < 255) run_scene_step();
    update_lock_flash();
    frame_factor = live_frame_factor;
    draw_still();
    if (!snapshot_capturing) draw_over_the_scene();
}

}  // namespace app
