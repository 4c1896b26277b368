#include "app/frame_loop.h"

#include "app/frame_state.h"
#include "app/paths.h"
#include "engine/app.h"
#include "engine/draw2d.h"
#include "engine/input.h"
#include "engine/screen.h"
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

namespace {

void read_mouse() {
    clicked = engine::mouse_pressed(engine::MOUSE_LEFT);
    if (clicked) mouse_held = true;
    if (engine::mouse_released(engine::MOUSE_LEFT)) mouse_held = false;
    mouse_x = engine::mouse_x();
    mouse_y = engine::mouse_y();
}

// Every frame, in every state: presses are seen for one frame only, and an inactive window
// is dimmed with "paused" in the caption.
void draw_common_tail() {
    engine::mouse_clear();
    engine::key_clear();
    std::string caption = game_title;
    if (window_inactive) {
        engine::set_blend_mode(engine::BlendMode::normal);
        engine::fill_rect(0, 0, screen_width, screen_height, 0x000000, 128);
        caption += " " + resources::loc_strings.Get("paused");
    }
    engine::batch_end();
    engine::set_caption(caption);
}

}  // namespace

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
    read_mouse();
}

void draw_callback() {
    engine::batch_begin();
    draw_common_tail();
}

}  // namespace app
