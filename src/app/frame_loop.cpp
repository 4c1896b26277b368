#include "app/frame_loop.h"

#include <cmath>

#include "app/cursor.h"
#include "app/game_state.h"
#include "app/screen_sequence.h"
#include "core/frame_state.h"
#include "core/notices.h"
#include "core/paths.h"
#include "core/scene_still.h"
#include "core/screen_sequence.h"
#include "engine/app.h"
#include "engine/draw2d.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "gui/element_list.h"
#include "level/messages.h"
#include "player/developer_mode.h"
#include "resources/draw_image.h"
#include "resources/loc_tables.h"

namespace app {

namespace {

// Ctrl runs the game five times as fast, Shift at a quarter speed; Shift wins.
void apply_developer_keys() {
    if (!player::developer_mode()) return;
    core::game_speed = 1.0f;
    if (engine::key_down(engine::KEY_CTRL)) core::game_speed = 5.0f;
    if (engine::key_down(engine::KEY_SHIFT)) core::game_speed = 0.25f;
}

void read_mouse() {
    core::clicked = engine::mouse_pressed(engine::MOUSE_LEFT);
    if (core::clicked) core::mouse_held = true;
    if (engine::mouse_released(engine::MOUSE_LEFT)) core::mouse_held = false;
    core::mouse_x = engine::mouse_x();
    core::mouse_y = engine::mouse_y();
}

// A notice waits for the band to be free, and for a scene that nothing covers, since the
// band gives way to whatever freezes the scene.
void show_waiting_notice() {
    if (core::scene_frozen || gui::element_named("wnd_mes2").opacity > 0) return;
    if (std::optional<std::string> key = core::take_notice()) level::show_quick_message(*key, 0);
}

void run_current_state() {
    switch (core::screen_state) {
        case core::state_start:
            run_start_state();
            break;
        case core::state_logo_portal:
        case core::state_logo_pub:
        case core::state_logo_dev:
            run_logo_state();
            break;
        case core::state_logo_fade:
            run_logo_fade_out();
            break;
        case core::state_loading:
            run_loading_stage();
            break;
        case core::state_menu:
            show_waiting_notice();
            run_menu_state();
            break;
        case core::state_game:
            show_waiting_notice();
            run_game_state();
            break;
        default:
            break;
    }
}

// Every frame, in every state: presses are seen for one frame only, and an inactive window
// is dimmed with "paused" in the caption.
void draw_common_tail() {
    engine::mouse_clear();
    engine::key_clear();
    std::string caption = core::game_title;
    if (core::window_inactive) {
        resources::fill_screen(0x000000, 128);
        caption += " " + resources::loc_strings.Get("paused");
    }
    engine::batch_end();
    engine::set_caption(caption);
}

}  // namespace

void update_callback(double elapsed_ms) {
    double seconds = elapsed_ms / 1000.0;
    if (seconds > 0.1) seconds = 0.1;
    if (core::skip_frame_time) seconds = 0;
    core::frame_seconds = seconds;
    core::frame_factor = seconds * core::game_speed;
    core::skip_frame_time = false;
    core::window_inactive = !engine::window_active();
    if (core::window_inactive) {
        core::frame_factor = 0;
        core::frame_seconds = 0;
        // A click of the last active frame must not be seen again on every inactive one.
        core::clicked = false;
        core::mouse_held = false;
        gui::set_gui_input(core::mouse_x, core::mouse_y, false, false, 0.0f);
        return;
    }
    apply_developer_keys();
    read_mouse();
    gui::set_gui_input(core::mouse_x, core::mouse_y, core::clicked, core::mouse_held,
                       static_cast<float>(core::frame_factor));
}

void draw_callback() {
    // The capture pass draws the frame once more into the still, without the tail.
    if (!core::snapshot_capturing) engine::batch_begin();
    run_current_state();
    if (core::snapshot_capturing) {
        engine::batch_flush();
        return;
    }
    draw_common_tail();
    core::capture_still(draw_callback);
}

}  // namespace app
