/*
 * Draws the mouse pointer and plays out a click as a sound, sparks and a short shift of the
 * picture. A press opens a window of about 100 ms in which the offset moves towards 5 pixels;
 * afterwards it moves back to 0. When the lamp does not stand in for the pointer, a check box
 * chooses between the system cursor and the game's own picture.
 */
#include "app/cursor.h"

#include <algorithm>

#include "core/frame_state.h"
#include "core/paths.h"
#include "core/pointer.h"
#include "core/random.h"
#include "core/scene_still.h"
#include "core/screen_sequence.h"
#include "effects/particle_systems.h"
#include "engine/app.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "gui/element_list.h"
#include "level/level.h"
#include "resources/draw_image.h"
#include "resources/geometry.h"
#include "resources/sounds.h"

namespace app {

bool cursor_press = false;
double cursor_press_start = 0;
float cursor_offset = 0;
bool system_cursor_shown = true;

namespace {

void emit_click_sparks() {
    effects::TParticleSystem& overlay = *effects::particle_systems[4];
    effects::emit(overlay, "phint", 0xFFFFFFFF, core::mouse_x, core::mouse_y, 0, 0, 0.01f, 512, 2,
                  0, 0.5f, 0, 0, 0);
    for (int i = 0; i < 11; ++i) {
        effects::emit(overlay, "pflash", 0xFF774411, core::mouse_x, core::mouse_y,
                      core::Random(50) - 25, core::Random(50) - 25, core::Random(50) / 50.0f, 256,
                      2, 0, 0, 0, 0, 0);
    }
}

void follow_press(bool pressed) {
    if (pressed) {
        cursor_press = true;
        // A new press inside the window restarts the time, so quick clicks keep the offset up.
        cursor_press_start = engine::time_ms();
    }
    const float factor = static_cast<float>(20 * core::frame_factor);
    if (cursor_press) {
        resources::Approach(cursor_offset, 5, factor);
        if (engine::time_ms() - cursor_press_start > 100) cursor_press = false;
    } else {
        resources::Approach(cursor_offset, 0, factor);
    }
    cursor_offset = std::min(cursor_offset, 5.0f);
}

// During the trail the lamp is the cursor, except over the hint and menu buttons.
bool lamp_replaces_cursor() {
    if (core::screen_state != core::state_game || level::level.mode != "trail" ||
        core::scene_frozen)
        return false;
    // Both tests must hold for the pointer to return: on a 1024 x 768 screen, 100, 700 is in the
    // bottom left corner and shows it, while 400, 700 keeps the lamp.
    const bool bottom_band = core::mouse_y > core::screen_height - 128;
    const bool near_side = core::mouse_x < 128 || core::mouse_x > core::screen_width - 128;
    return !(bottom_band && near_side);
}

bool own_cursor_chosen() {
    // Without the check box the answer is no, and the system cursor is used.
    const auto* own_cursor = gui::element_as<gui::icheck>("check_2");
    return own_cursor && own_cursor->checked;
}

void show_system_cursor(bool shown) {
    // The flag stands for the engine's state, so code that shows or hides the cursor by another
    // way must update it too, or a needed call is skipped here.
    if (system_cursor_shown == shown) return;
    engine::show_system_cursor(shown);
    system_cursor_shown = shown;
}

}  // namespace

void draw_cursor() {
    const bool pressed = engine::mouse_pressed(engine::MOUSE_LEFT);
    if (!core::click_effects_off && pressed) resources::sounds.PlaySound("click", false);
    // Runs even with click effects off: those silence the sound and sparks, not the shift.
    follow_press(pressed);
    if (!core::click_effects_off && pressed) emit_click_sparks();
    core::trail_cursor = lamp_replaces_cursor();
    if (!core::trail_cursor) {
        if (!own_cursor_chosen()) {
            show_system_cursor(true);
        } else {
            show_system_cursor(false);
            // The shift goes up and left: at the full offset of 5, a mouse at 300, 200 draws
            // "gcur" at 295, 195 and "gcura" at 275, 175.
            const float x = core::mouse_x - cursor_offset;
            const float y = core::mouse_y - cursor_offset;
            if (core::pointer_hint) {
                resources::DrawImage("gcura", 0xFFFFFFFF, 1, x - 20, y - 20);
            } else {
                resources::DrawImage("gcur", 0xFFFFFFFF, 1, x, y);
            }
        }
    }
    // The hint lasts for one call, so whoever wants it must set it again before the next.
    core::pointer_hint = false;
}

}  // namespace app
