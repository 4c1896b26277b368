/*
 * Runs two separately charged hints, one for the scene and one for the close-up. The frame
 * functions watch the clock and, after 70 seconds, mark the hint ready and enable its button; the
 * use functions pick a random candidate, burst light over it and empty the charge. Candidates
 * depend on the mode and on the `listed` flags. The bursts go into a shared overlay particle
 * system, so nothing is drawn here directly.
 */
#include "level/hints.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/frame_state.h"
#include "core/random.h"
#include "effects/particle_systems.h"
#include "engine/app.h"
#include "gui/element_list.h"
#include "level/closeup_window.h"
#include "level/level.h"
#include "level/messages.h"
#include "resources/draw_image.h"
#include "resources/loc_tables.h"
#include "resources/sounds.h"
#include "resources/text_keys.h"

namespace level {

namespace {

using core::Random;

constexpr double recharge_ms = 70000;
constexpr resources::TColour white = 0xFFFFFFFF;

effects::TParticleSystem& overlay() {
    return *effects::particle_systems[4];
}

float random_up_to(int n) {
    return static_cast<float>(Random(n));
}

// Sparks over the object's picture and two shrinking rings of light on its centre.
void burst_at(float cx, float cy, int w, int h) {
    // A picture without a size still gives Random a range of at least 1.
    w = std::max(w, 1);
    h = std::max(h, 1);
    for (int i = 0; i < 51; ++i) {
        // Sparks spread up to a full width and height either side of the centre, so for a picture
        // 40 wide they reach about 40 to the left and right, twice its own extent.
        effects::emit(overlay(), "pflash", 0xFFFFAA00, cx + random_up_to(2 * w) - w,
                      cy + random_up_to(2 * h) - h, random_up_to(20) - 10, random_up_to(20) - 10,
                      random_up_to(10) / 10, 128, resources::blend_additive, 0, 0, false, false, 0);
    }
    effects::emit(overlay(), "phint", white, cx, cy, 0, 0, 2, 100, resources::blend_additive, 0,
                  -0.5f, false, false, 0);
    effects::emit(overlay(), "phint", white, cx, cy, 0, 0, 1, 100, resources::blend_additive, 0, -1,
                  false, false, 0);
}

// A scene object's x and y are used as its centre as they stand, unlike close-up entries, whose
// corner use_ho_hint must first shift by half the size.
void burst_at_object(const tscene_obj& object) {
    burst_at(object.x, object.y, resources::ImageWidth(object.name),
             resources::ImageHeight(object.name));
}

bool any_quest_obj_in(const char* state) {
    for (int i = 0; i < level.quest_count; ++i) {
        if (level.quest_objs[i].state == state) return true;
    }
    return false;
}

// The text "0" marks an object as having nothing to say. An object missing from the table still
// counts as having a comment.
bool has_comment(const tscene_obj& object) {
    const std::string* text =
        resources::loc_strings.Find(resources::object_key(level.scene_name, object.name));
    return !text || *text != "0";
}

// Items lying about come first, then close-up spots, then things with something to say.
std::vector<const tscene_obj*> quest_candidates() {
    const bool items = any_quest_obj_in("item");
    const bool spots = any_quest_obj_in("star");
    std::vector<const tscene_obj*> candidates;
    for (int i = 0; i < level.quest_count; ++i) {
        const tscene_obj& object = level.quest_objs[i];
        // One tier shuts out the next: a single "item" in the scene excludes the "star" and
        // "static" objects, and a "star" excludes the "static" ones. The tiers go by state alone;
        // comments are checked afterwards.
        const bool qualifies = object.state == "item" || (object.state == "star" && !items) ||
                               (object.state == "static" && !items && !spots);
        if (qualifies && has_comment(object)) candidates.push_back(&object);
    }
    return candidates;
}

std::vector<const tscene_obj*> search_candidates() {
    std::vector<const tscene_obj*> candidates;
    for (int i = 0; i < level.search_count; ++i) {
        const tscene_obj& object = level.search_objs[i];
        // An object the search list is not showing is left out, so the hint points at something
        // the player has been asked for.
        if ((object.state == "item" || object.state == "star") && object.listed) {
            candidates.push_back(&object);
        }
    }
    return candidates;
}

// The list must not be empty, since there would be no element to index. Both callers return before
// this when they have no candidates.
template <class T>
const T* pick(const std::vector<const T*>& candidates) {
    return candidates[static_cast<size_t>(Random(static_cast<int>(candidates.size())))];
}

void set_button(const char* name, const char* image, bool enabled) {
    // A name that does not belong to a button is passed over without effect.
    if (auto* button = gui::element_as<gui::ibutton>(name)) {
        button->image = image;
        button->disabled = !enabled;
    }
}

void burst_over_button(const char* name) {
    const gui::ielement& button = gui::element_named(name);
    // Control positions are relative to their window, and `owner` is that window's index in
    // element_list, so the two positions are added to get the place on the screen.
    const gui::ielement& window = *gui::element_list[static_cast<size_t>(button.owner)];
    recharge_burst(window.x + button.x, window.y + button.y, button.w, button.h);
}

}  // namespace

void recharge_burst(float x, float y, float w, float h) {
    const int width = std::max(1, static_cast<int>(w));
    const int height = std::max(1, static_cast<int>(h));
    for (int i = 0; i < 101; ++i) {
        effects::emit(overlay(), "pflash", 0xFFAA8822, x + random_up_to(width),
                      y + random_up_to(height), random_up_to(20) - 10, random_up_to(20) - 10,
                      random_up_to(10) / 10, 256, resources::blend_additive, 0, 0, false, false, 0);
    }
}

void hint_frame() {
    level.hint_time = engine::time_ms();
    gui::element_named("btn_hint").caption =
        level.hint_ready ? resources::loc_strings.Get("hint") : std::string();
    // Rounding to whole seconds lets the charge finish up to half a second early: 69.6 seconds
    // counts as 70. The absolute value also accepts a stored time that lies ahead of the clock.
    const double seconds = std::nearbyint(std::fabs(level.hint_time - level.hint_used_at) / 1000);
    if (seconds < recharge_ms / 1000 || level.hint_ready) return;
    set_button("btn_hint", "gbutton_cir", true);
    level.hint_ready = true;
    // The hint becomes ready whatever is on screen, but the sound and the sparks are left out
    // unless the game window is fully opaque.
    if (gui::element_named("wnd_game").opacity == 255) {
        resources::sounds.PlaySound("info", false);
        burst_over_button("btn_hint");
    }
}

// A hint with nothing to point at leaves the button as it was, still charged.
void use_hint() {
    const bool trail = level.mode == "trail";
    std::vector<const tscene_obj*> candidates;
    if (level.mode == "quest") candidates = quest_candidates();
    if (level.mode == "ispy") candidates = search_candidates();
    // "trail" needs no candidates because it answers with a story message. In a mode other than
    // these three both lists stay empty, so the call ends here.
    if (!trail && candidates.empty()) return;
    level.hint_used_at = engine::time_ms();
    if (!level.hint_ready) return;
    // The trail message leaves hint_ready set; the burst in the other branch spends the charge and
    // greys out the button until hint_frame restores it.
    if (trail) {
        show_story_message("trail_hint");
    } else {
        burst_at_object(*pick(candidates));
        set_button("btn_hint", "gbutton_icir", false);
        level.hint_ready = false;
    }
    resources::sounds.PlaySound("hintbutton", false);
}

void ho_hint_frame() {
    if (level.ho_hint_ready) return;
    level.ho_hint_time = engine::time_ms();
    // Unlike the scene hint, this compares unrounded milliseconds and needs more than 70000.
    // ho_hint_time moves on only during recharging, as the early return above stops it once the
    // hint is ready.
    if (std::fabs(level.ho_hint_time - level.ho_hint_used_at) <= recharge_ms) return;
    if (gui::element_named("wnd_ho").opacity == 255) {
        resources::sounds.PlaySound("info", false);
        burst_over_button("btn_helpho");
    }
    gui::element_named("btn_helpho").caption = resources::loc_strings.Get("hint");
    set_button("btn_helpho", "gbutton", true);
    level.ho_hint_ready = true;
}

void use_ho_hint() {
    std::vector<const tho_item*> candidates;
    // The bound skips the background, and `listed` limits the choice to entries with a thumbnail.
    // With none left, the function returns before touching the charge.
    for (int i = 0; i + 1 < level.ho_count; ++i) {
        const tho_item& entry = level.ho_items[i];
        if (entry.kind == "item" && entry.listed) candidates.push_back(&entry);
    }
    if (candidates.empty()) return;
    // Setting both times to the same moment makes the elapsed time start from zero at once,
    // without waiting for the next frame.
    level.ho_hint_time = level.ho_hint_used_at = engine::time_ms();
    level.ho_hint_ready = false;
    // The button fills up as a gauge while it recharges.
    gui::element_named("btn_helpho").caption.clear();
    set_button("btn_helpho", "gbutton_gray", false);
    resources::sounds.PlaySound("hintbutton", false);
    const tho_item& entry = *pick(candidates);
    const int w = resources::ImageWidth(entry.name);
    const int h = resources::ImageHeight(entry.name);
    // Entry positions are corners within the close-up's picture area, so its screen corner and
    // half the picture's size are added to reach the centre burst_at expects.
    burst_at(closeup_left() + entry.x + static_cast<float>(w) / 2,
             closeup_top() + entry.y + static_cast<float>(h) / 2, w, h);
}

}  // namespace level
