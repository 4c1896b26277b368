// Drawing of the scene's objects in "quest" and "trail" mode, and the close-up spots.
#include "level/quest_frame.h"

#include <algorithm>
#include <cmath>

#include "core/frame_state.h"
#include "core/pointer.h"
#include "core/scene_still.h"
#include "effects/particles.h"
#include "gui/element_list.h"
#include "level/closeup_window.h"
#include "level/inventory.h"
#include "level/level.h"
#include "level/messages.h"
#include "level/quest_rules.h"
#include "level/quest_sparks.h"
#include "level/scene_effects.h"
#include "level/tutorial_notes.h"
#include "player/profile.h"
#include "resources/colour.h"
#include "resources/draw_image.h"

namespace level {

namespace {

constexpr resources::TColour white = 0xFFFFFFFF;
constexpr resources::TColour red = 0xFFFF0000;
constexpr float bar_item_size = 64;
constexpr float pulse_phase_per_second = 128;

bool on_screen(const char* window) {
    return gui::element_named(window).opacity > 0;
}

// True while the still of a frozen scene is being captured. Work that changes state or reacts to
// the player is skipped then, or it would run an extra time for that frame.
bool snapshot_pass() {
    return core::snapshot_capturing;
}

void draw_centred(const tscene_obj& object, resources::TColour colour, int kind, float x, float y,
                  float scale) {
    resources::DrawImageEx(object.name, colour, kind, x, y, 0, scale, scale);
}

// A picture larger than a slot shrinks to fit it; a smaller one keeps its size.
float bar_scale(const tscene_obj& object) {
    // The smaller of the two ratios keeps the proportions: a 128 by 32 picture gets min(0.5, 2) =
    // 0.5 and is drawn 64 by 16.
    const int w = resources::ImageWidth(object.name);
    const int h = resources::ImageHeight(object.name);
    if (w <= bar_item_size && h <= bar_item_size) return 1;
    return std::min(bar_item_size / static_cast<float>(w), bar_item_size / static_cast<float>(h));
}

void draw_search_objects() {
    for (int i = 0; i < level.search_count; ++i) {
        const tscene_obj& object = level.search_objs[i];
        if (object.state != "star")
            draw_centred(object, white, resources::blend_normal, object.x, object.y, 1);
    }
}

void closeup_spot(int index) {
    const tscene_obj& spot = level.quest_objs[index];
    // The hot area is not centred on the spot: for one at (400, 300) it spans x 345 to 435 and y
    // 260 to 340, edges excluded.
    const bool over = core::mouse_x > spot.x - 55 && core::mouse_x < spot.x + 35 &&
                      core::mouse_y > spot.y - 40 && core::mouse_y < spot.y + 40;
    if (!over) return;
    core::pointer_hint = true;
    if (core::clicked) open_closeup(index);
}

// Both systems are optional. They advance by game time, as the other animation here does.
void advance_sparks(tscene_obj& object) {
    for (effects::TParticleSystem* system : {object.sparks, object.sparks2}) {
        if (!system) continue;
        effects::set_frame_time(*system, static_cast<float>(core::frame_factor));
        effects::process(*system);
    }
}

void object_effects(const tscene_obj& object) {
    if (level.scene_name == "scene3" && object.name == "q_luk1") luk_drops();
    if (level.scene_name == "scene8" && object.name == "q_statue")
        statue_spray(object.x, object.y - 30);
}

// Draws what belongs to the scene's own layer. Objects in state "select" or "new" are left to the
// later passes, which put them on top of everything drawn here; a "star" is a close-up spot and
// has no picture of its own.
void draw_object(const tscene_obj& object, int bar_opacity, bool trail) {
    const std::string& state = object.state;
    if (state == "star" || state == "select" || state == "new") return;
    // A flying item already has the state "inv" but has not reached its slot, so it stays out of
    // the bar until fly_into_bar ends the flight.
    if (state == "inv") {
        // The still of a frozen scene leaves the bar out, and so its items.
        if (trail || snapshot_pass() || object.flying || !shown_in_bar(object)) return;
        draw_centred(object, resources::WithAlpha(white, bar_opacity), resources::blend_normal,
                     object.x + level.inv_scroll, object.y, bar_scale(object));
        return;
    }
    draw_centred(object, white, resources::blend_normal, object.x, object.y, 1);
}

void first_pass(int bar_opacity, bool trail) {
    // Opacity is tested, not show, so spots stay closed until a message or close-up window has
    // faded out completely.
    const bool spots_open = !on_screen("wnd_mes") && !on_screen("wnd_ho");
    for (int i = 0; i < level.quest_count; ++i) {
        tscene_obj& object = level.quest_objs[i];
        if (object.state == "nil") continue;
        if (!snapshot_pass()) {
            if (!trail && (object.state == "star" || is_puzzle_hotspot(object.name)))
                spot_sparkle(object);
            // Runs in "trail" mode too, where quest_interaction is not called. open_closeup clears
            // the click, so spots later in the table cannot open with it as well.
            if (object.state == "star" && spots_open) closeup_spot(i);
            advance_sparks(object);
            object_effects(object);
        }
        draw_object(object, bar_opacity, trail);
    }
}

void draw_held_items() {
    for (int i = 0; i < level.quest_count; ++i) {
        const tscene_obj& object = level.quest_objs[i];
        if (object.state == "select")
            draw_centred(object, white, resources::blend_normal, object.x, object.y, 1);
    }
}

// A reward outlined in red, pulsing, before it jumps into the bar.
void draw_rewards() {
    for (int i = 0; i < level.quest_count; ++i) {
        tscene_obj& object = level.quest_objs[i];
        if (object.state != "new") continue;
        object.phase += static_cast<float>(pulse_phase_per_second * core::frame_factor);
        // The scale swings between 1 and 1.5: a phase of 0 gives 1, and about 39.3 gives sin(1.57)
        // / 2 + 1 = 1.5. At 128 a second one pulse takes about 0.6 seconds.
        const float pulse = std::fabs(std::sin(object.phase / 25)) / 2 + 1;
        const float offsets[4][2] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}};
        // Four red silhouettes, each shifted two pixels to one side, leave a red rim once the
        // normal picture covers their middle.
        for (const auto& offset : offsets) {
            draw_centred(object, red, resources::blend_silhouette, object.x + offset[0],
                         object.y + offset[1], pulse);
        }
        draw_centred(object, white, resources::blend_normal, object.x, object.y, pulse);
    }
}

}  // namespace

void open_closeup(int index) {
    // The click is used up here; otherwise quest_interaction, later in the same frame, could act
    // on it too.
    core::clicked = false;
    if (effects::TParticleSystem* sparks = pspark_fx()) effects::clear_particles(*sparks);
    // This must come before show_note, which does nothing while a note still has any opacity. The
    // profile's flag lets the zoom note appear on the first close-up only.
    put_away_note();
    if (!player::hzoom_shown) {
        player::hzoom_shown = true;
        show_note("hzoom");
    }
    const std::string spot = level.quest_objs[index].name;
    level.clear_ho_list();
    // The list is emptied again before the second try, so that it does not start from what a
    // failed first try had read.
    if (!level.load_ho_list(spot, index)) {
        level.clear_ho_list();
        level.load_ho_list(spot, index);
    }
    open_closeup_window();
}

// The order of calls sets the layers: the bar, then the search objects, the quest objects with the
// bar's items, and last the held item and rewards. Interaction follows the drawing, so a position
// it changes shows in the next frame.
void quest_frame() {
    const bool trail = level.mode == "trail";
    // The still of a frozen scene is drawn with the scene thawed for a moment: that pass
    // only draws.
    if (!snapshot_pass()) {
        if (level.mode == "quest") tutorial_notes();
        // The count of wrong uses covers one spell of carrying: it returns to zero as soon as the
        // hand is empty in a running scene.
        if (!core::scene_frozen && level.nothing_held()) player::wrong_uses = 0;
    }
    const int bar_opacity =
        static_cast<int>(std::nearbyint(gui::element_named("wnd_game").opacity));
    if (!trail && !snapshot_pass()) inventory_bar(bar_opacity);
    if (!trail) draw_search_objects();
    first_pass(bar_opacity, trail);
    // Held items and rewards are not drawn in a frozen scene. While the bar is still fading,
    // quest_interaction puts a held item back into it.
    if (!core::scene_frozen && !snapshot_pass()) {
        draw_held_items();
        draw_rewards();
    }
    // Story messages hide "wnd_game", so interaction ends once the bar has faded out, not at the
    // moment of the freeze.
    if (bar_opacity != 0 && !trail && !snapshot_pass()) quest_interaction();
}

}  // namespace level
