/*
 * Runs one in-game frame: penalty timers, scene, still, then windows, effects, screen frame and
 * cursor. The miss penalty is split in two and shares its state through core: count_miss_click
 * starts the lock after the windows are drawn, and run_penalty_timers, early in a later frame,
 * swallows clicks and ends the lock. Scene time stops while the scene is frozen, but the still and
 * whatever is drawn over it keep the live frame factor.
 */
#include "app/game_state.h"
#include "core/click_penalty.h"
#include "player/profile.h"

#include <algorithm>
#include <cmath>

#include "app/cursor.h"
#include "app/screen_sequence.h"
#include "core/frame_state.h"
#include "core/paths.h"
#include "core/scene_still.h"
#include "effects/particle_systems.h"
#include "engine/draw2d.h"
#include "gui/element_list.h"
#include "gui/handlers.h"
#include "level/level.h"
#include "level/messages.h"
#include "puzzles/picture_scene.h"
#include "puzzles/screen_frame.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/sounds.h"

namespace app {

namespace {

constexpr float miss_interval_ms = 300;
constexpr float lock_ms = 3000;

float opacity_of(const char* window) {
    return gui::element_named(window).opacity;
}
bool shown(const char* window) {
    return gui::element_named(window).show;
}
bool mode_is(const char* mode) {
    return level::level.mode == mode;
}

// Clears the counts as well as the lock, so clicks made before a pause or a found clue cannot add
// up with those after it.
void unlock() {
    core::since_click = 0;
    core::miss_clicks = 0;
    core::click_lock = false;
    core::click_lock_timer = 0;
}

// The penalty only watches a search: the scene-wide one or a close-up, with no pause menu
// and no found clue in front of it.
void run_penalty_timers() {
    // Each frame outside a search unlocks, so opening the pause menu also ends a running lock.
    const bool searching = (mode_is("ispy") && shown("wnd_game")) || shown("wnd_ho");
    if (opacity_of("wnd_pause") != 0 || opacity_of("wnd_fclue") != 0 || !searching) {
        unlock();
        return;
    }
    if (!core::click_lock) {
        // frame_factor is in seconds of game time, so both timers count milliseconds and stand
        // still while the window is inactive.
        core::since_click += static_cast<float>(1000 * core::frame_factor);
        if (core::since_click > miss_interval_ms) core::miss_clicks = 0;
    } else {
        // Cleared before the scene step, so neither the scene's handlers nor count_miss_click see
        // a click during the lock.
        core::clicked = false;
        core::click_lock_timer += static_cast<float>(1000 * core::frame_factor);
        if (core::click_lock_timer > lock_ms) unlock();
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
    if (core::click_lock) {
        // Half the lock's milliseconds serve as alpha: 100 ms gives 50, and from 510 ms on it
        // stays at 255.
        core::lock_flash_alpha =
            std::min(255, static_cast<int>(std::nearbyint(core::click_lock_timer / 2)));
    } else {
        // Fades by a fixed 8 a frame rather than by time, so 255 takes 32 frames to reach 0.
        core::lock_flash_alpha = std::max(0, core::lock_flash_alpha - 8);
    }
}

void draw_still() {
    // A full fade takes about one second: 256 steps of alpha for each second of frame_factor.
    const float step = static_cast<float>(256 * core::frame_factor);
    if (core::scene_frozen && core::snapshot_taken) {
        core::snapshot_alpha = std::min(255.0f, core::snapshot_alpha + step);
    } else {
        core::snapshot_alpha = std::max(0.0f, core::snapshot_alpha - step);
    }
    if (core::snapshot_alpha <= 0 || !core::snapshot_texture) return;
    engine::set_blend_mode(engine::BlendMode::normal);
    engine::set_colour_mode(engine::ColourMode::mix);
    engine::Sprite still;
    still.w = core::screen_width;
    still.h = core::screen_height;
    still.colour = resources::WithAlpha(0xFFFFFFFF, std::nearbyint(core::snapshot_alpha));
    engine::draw_sprite(core::snapshot_texture, still);
}

// A click that nothing took during a search counts as a miss.
void count_miss_click() {
    if (opacity_of("wnd_pause") != 0 || opacity_of("wnd_fclue") != 0 || opacity_of("wnd_imes") != 0)
        return;
    if (!(mode_is("ispy") || shown("wnd_ho")) || core::click_lock || !core::clicked) return;
    // The first miss counts whatever the time since the last click; later ones must follow within
    // 300 ms. Clicks at 0, 200 and 400 ms make three misses and start the lock.
    if (core::since_click < miss_interval_ms || core::miss_clicks == 0) {
        ++core::miss_clicks;
        if (core::miss_sound_ok) resources::sounds.PlaySound("ho_negative_click", false);
    } else {
        core::miss_clicks = 0;
    }
    core::since_click = 0;
    if (core::miss_clicks > 2) {
        // The explaining note is shown for the first lock only; drain_shown remembers that.
        if (!player::drain_shown) {
            level::show_note("drain");
            player::drain_shown = true;
        }
        resources::sounds.PlaySound("haunted", false);
        core::click_lock = true;
        core::miss_clicks = 0;
        core::lock_flash_alpha = 0;
    }
}

void draw_lock_flash() {
    if (core::lock_flash_alpha <= 0) return;
    resources::DrawImageRect("t1", resources::WithAlpha(0xFFFFFFFF, core::lock_flash_alpha), 2, 0,
                             0, core::screen_width, core::screen_height);
    resources::fill_screen(
        0xFF0000, resources::AlphaOf(resources::WithAlpha(0x55FF0000, core::lock_flash_alpha)));
}

void draw_over_the_scene(const gui::ielement* cover) {
    if (mode_is("trail")) gui::Handler::named("draw_trail")();
    // System 5 is drawn beneath the windows and system 4 above them.
    effects::process(*effects::particle_systems[5]);
    gui::draw_all_elements(cover);
    if (mode_is("ispy") && opacity_of("wnd_game") < 255) core::miss_sound_ok = false;
    // Must come after the windows are drawn, so that a click they clear from core::clicked is not
    // counted as a miss.
    count_miss_click();
    draw_lock_flash();
    effects::process(*effects::particle_systems[4]);
    puzzles::draw_screen_frame(255);
    draw_cursor();
}

}  // namespace

void run_game_state() {
    core::miss_sound_ok = true;
    player::play_time += core::frame_seconds;
    for (int system : {4, 5}) {
        effects::set_frame_time(*effects::particle_systems[system],
                                static_cast<float>(core::frame_factor));
    }
    // The windows got their copy of the click in update_callback, so the pause menu still answers
    // while the scene does not.
    if (opacity_of("wnd_pause") > 0) core::clicked = false;
    run_penalty_timers();
    const double live_frame_factor = core::frame_factor;
    // Under a picture over the whole screen, the scene and the windows up to it run undrawn.
    const gui::ielement* cover = puzzles::picture_covering_the_screen();
    engine::set_screen_drawing_hidden(cover != nullptr);
    if (core::scene_frozen) core::frame_factor = 0;
    // While the still is fading in, the frozen scene is drawn beneath it with no time passing;
    // once the still is opaque the step is skipped.
    if (!core::scene_frozen || core::snapshot_alpha < 255) run_scene_step();
    update_lock_flash();
    // Put back before draw_still, whose fade would otherwise never advance over a frozen scene.
    core::frame_factor = live_frame_factor;
    draw_still();
    if (!core::snapshot_capturing) draw_over_the_scene(cover);
    engine::set_screen_drawing_hidden(false);
}

}  // namespace app
