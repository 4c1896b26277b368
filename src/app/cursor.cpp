#include "app/cursor.h"

#include <algorithm>

#include "app/frame_state.h"
#include "app/paths.h"
#include "app/random.h"
#include "app/scene_still.h"
#include "effects/particle_systems.h"
#include "engine/app.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "gui/element_list.h"
#include "gui/pointer_hint.h"
#include "level/level.h"
#include "resources/draw_image.h"
#include "resources/geometry.h"
#include "resources/sounds.h"

namespace app {

bool cursor_press = false;
double cursor_press_start = 0;
float cursor_offset = 0;
bool system_cursor_shown = true;
bool trail_cursor = false;
bool click_effects_off = false;

namespace {

void emit_click_sparks() {
    effects::TParticleSystem& overlay = *effects::particle_systems[4];
    effects::emit(overlay, "phint", 0xFFFFFFFF, mouse_x, mouse_y, 0, 0, 0.01f, 512, 2, 0, 0.5f,
                  0, 0, 0);
    for (int i = 0; i < 11; ++i) {
        effects::emit(overlay, "pflash", 0xFF774411, mouse_x, mouse_y, Random(50) - 25,
                      Random(50) - 25, Random(50) / 50.0f, 256, 2, 0, 0, 0, 0, 0);
    }
}

void follow_press(bool pressed) {
    if (pressed) {
        cursor_press = true;
        cursor_press_start = engine::time_ms();
    }
    const float factor = static_cast<float>(20 * frame_factor);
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
    if (screen_state != 8 || level::level.mode != "trail" || scene_frozen) return false;
    const bool bottom_band = mouse_y > screen_height - 128;
    const bool near_side = mouse_x < 128 || mouse_x > screen_width - 128;
    return !(bottom_band && near_side);
}

bool own_cursor_chosen() {
    const auto* own_cursor = gui::element_as<gui::icheck>("check_2");
    return own_cursor && own_cursor->checked;
}

void show_system_cursor(bool shown) {
    if (system_cursor_shown == shown) return;
    engine::show_system_cursor(shown);
    system_cursor_shown = shown;
}

}  // namespace

void draw_cursor() {
    const bool pressed = engine::mouse_pressed(engine::MOUSE_LEFT);
    if (!click_effects_off && pressed) resources::sounds.PlaySound("click", false);
    follow_press(pressed);
    if (!click_effects_off && pressed) emit_click_sparks();
    trail_cursor = lamp_replaces_cursor();
    if (!trail_cursor) {
        if (!own_cursor_chosen()) {
            show_system_cursor(true);
        } else {
            show_system_cursor(false);
            const float x = mouse_x - cursor_offset;
            const float y = mouse_y - cursor_offset;
            if (pointer_hint) {
                resources::DrawImage("gcura", 0xFFFFFFFF, 1, x - 20, y - 20);
            } else {
                resources::DrawImage("gcur", 0xFFFFFFFF, 1, x, y);
            }
        }
    }
    pointer_hint = false;
}

}  // namespace app
