#include "app/frame_loop.h"

#include <cmath>

#include "app/cursor.h"
#include "app/developer_mode.h"
#include "app/frame_state.h"
#include "app/game_state.h"
#include "app/paths.h"
#include "app/scene_still.h"
#include "app/screen_sequence.h"
#include "engine/app.h"
#include "engine/draw2d.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "gui/element_list.h"
#include "resources/loc_tables.h"

namespace app {

std::uint8_t screen_state = 0;
double frame_factor = 0;
double frame_seconds = 0;
float game_speed = 1.0f;
bool skip_frame_time = false;
bool window_inactive = false;
int mouse_x = 0;
int mouse_y = 0;
bool clicked = false;
bool mouse_held = false;

float splash_timer = 0;
float fade_alpha = 0;
float menu_fade_alpha = 0;
double play_time = 0;

namespace {

// Ctrl runs the game five times as fast, Shift at a quarter speed; Shift wins.
void apply_developer_keys() {
    if (!developer_mode()) return;
    game_speed = 1.0f;
    if (engine::key_down(engine::KEY_CTRL)) game_speed = 5.0f;
    if (engine::key_down(engine::KEY_SHIFT)) game_speed = 0.25f;
}

void read_mouse() {
    clicked = engine::mouse_pressed(engine::MOUSE_LEFT);
    if (clicked) mouse_held = true;
    if (engine::mouse_released(engine::MOUSE_LEFT)) mouse_held = false;
    mouse_x = engine::mouse_x();
    mouse_y = engine::mouse_y();
}

void run_current_state() {
    switch (screen_state) {
        case 0: run_start_state(); break;
        case 1:
        case 2:
        case 3: run_logo_state(); break;
        case 4: run_logo_fade_out(); break;
        case 5: run_loading_stage(); break;
        case 7: run_menu_state(); break;
        case 8: run_game_state(); break;
        default: break;
    }
}

// Every frame, in every state: presses are seen for one frame only, and an inactive window
// is dimmed with "paused" in the caption.
void draw_common_tail() {
    engine::mouse_clear();
    engine::key_clear();
    std::string caption = game_title;
    if (window_inactive) {
        fill_screen(0x000000, 128);
        caption += " " + resources::loc_strings.Get("paused");
    }
    engine::batch_end();
    engine::set_caption(caption);
}

}  // namespace

void fill_screen(unsigned rgb, float alpha) {
    engine::set_blend_mode(engine::BlendMode::normal);
    engine::fill_rect(0, 0, screen_width, screen_height, rgb,
                      static_cast<std::uint8_t>(std::nearbyint(alpha)));
}

void update_callback(double elapsed_ms) {
    double seconds = elapsed_ms / 1000.0;
    if (seconds > 0.1) seconds = 0.1;
    if (skip_frame_time) seconds = 0;
    frame_seconds = seconds;
    frame_factor = seconds * game_speed;
    skip_frame_time = false;
    window_inactive = !engine::window_active();
    if (window_inactive) {
        frame_factor = 0;
        frame_seconds = 0;
        return;
    }
    apply_developer_keys();
    read_mouse();
    gui::set_gui_input(mouse_x, mouse_y, clicked, mouse_held, static_cast<float>(frame_factor));
}

void draw_callback() {
    // The capture pass draws the frame once more into the still, without the tail.
    if (!snapshot_capturing) engine::batch_begin();
    run_current_state();
    if (snapshot_capturing) {
        engine::batch_flush();
        return;
    }
    draw_common_tail();
    capture_still(draw_callback);
}

}  // namespace app
