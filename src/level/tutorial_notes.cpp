/*
 * Checks five conditions once a frame and asks for a note when one holds and its flag in the
 * player state is still unset. Idle time is counted before the early return, so it also runs while
 * the scene is frozen.
 */
#include "level/tutorial_notes.h"

#include "core/frame_state.h"
#include "core/scene_still.h"
#include "gui/element_list.h"
#include "level/level.h"
#include "level/messages.h"
#include "player/profile.h"

namespace level {

namespace {

constexpr float idle_seconds = 5;
constexpr int wrong_uses_before_note = 2;

// Goes by opacity, so a window that is still fading out counts as on screen.
bool on_screen(const char* window) {
    return gui::element_named(window).opacity > 0;
}

void note_once(bool& shown, bool due, const char* key) {
    if (shown || !due) return;
    shown = true;
    show_note(key);
}

}  // namespace

void tutorial_notes() {
    player::idle_time += static_cast<float>(core::frame_factor);
    if (core::clicked || on_screen("wnd_imes")) player::idle_time = 0;
    if (core::scene_frozen || on_screen("wnd_mes") || on_screen("wnd_imes")) return;
    // Due from the third wrong use on.
    note_once(player::hint6_shown, player::wrong_uses > wrong_uses_before_note, "hint6");
    note_once(player::hint1_shown, player::idle_time > idle_seconds, "hint1");
    note_once(player::hint2_shown, true, "hint2");
    note_once(player::hint5_shown, level.inventory_nonempty(), "hint5");
    note_once(player::hint4_shown,
              level.quest_obj_in_inventory("q_burner") && level.quest_obj_in_inventory("q_gas"),
              "hint4");
}

}  // namespace level
