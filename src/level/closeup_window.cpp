/*
 * Runs the close-up from opening to reward. Each frame draws the window, which also decides which
 * entries are listed, then takes a click, moves the found pictures and checks for completion. An
 * entry goes from "item" to "wow" when clicked and to "nil" when its picture lands. The shared
 * state is the level's close-up list and ho_index, the spot it was opened from, which chooses both
 * the object to reward and the name the list is saved under.
 */
#include "level/closeup_window.h"

#include <cmath>

#include "core/click_penalty.h"
#include "core/frame_state.h"
#include "core/paths.h"
#include "core/scene_still.h"
#include "engine/input.h"
#include "gui/element_list.h"
#include "level/closeup_drawing.h"
#include "level/found_flight.h"
#include "level/hints.h"
#include "level/level.h"
#include "level/messages.h"
#include "player/developer_mode.h"
#include "resources/draw_image.h"
#include "resources/sounds.h"

namespace level {

namespace {

// A window that is still fading in or out counts as on screen.
bool window_on_screen(const char* name) {
    return gui::element_named(name).opacity > 0;
}

// Transparent parts of an entry's picture let the click through to what lies beneath.
bool opaque_under_pointer(const tho_item& entry) {
    const float left = closeup_left() + entry.x;
    const float top = closeup_top() + entry.y;
    const auto w = static_cast<float>(resources::ImageWidth(entry.name));
    const auto h = static_cast<float>(resources::ImageHeight(entry.name));
    const auto mx = static_cast<float>(core::mouse_x);
    const auto my = static_cast<float>(core::mouse_y);
    if (!(left < mx && mx < left + w && top < my && my < top + h)) return false;
    // The offsets are positive here, so floor gives the picture's own pixel: with the left edge at
    // 100.5 and the pointer at 101, column 0 is tested.
    return resources::ImageOpaqueAt(entry.name, static_cast<int>(std::floor(mx - left)),
                                    static_cast<int>(std::floor(my - top)));
}

// Starts the flight from its beginning and forgets earlier missed clicks, so a success does not
// add to a penalty.
void find(tho_item& entry) {
    core::miss_clicks = 0;
    core::miss_sound_ok = false;
    resources::sounds.PlaySound("item", false);
    entry.kind = "wow";
    entry.fly = 0;
    entry.whooshed = false;
    entry.fly_w = entry.fly_h = 1;
}

// The click is not used up; the frame loop counts it towards the rapid-click lock.
void take_click() {
    if (!core::clicked || window_on_screen("wnd_imes")) return;
    // Starts at ho_count - 2 to skip the background. The loop does not stop at the first hit, so
    // one click finds all overlapping listed entries that are opaque under the pointer.
    for (int i = level.ho_count - 2; i >= 0; --i) {
        tho_item& entry = level.ho_items[i];
        if (entry.kind == "item" && entry.listed && opaque_under_pointer(entry)) find(entry);
    }
}

void fly_found_entries(float a) {
    for (int i = 0; i < level.ho_count; ++i) {
        tho_item& entry = level.ho_items[i];
        if (entry.kind != "wow") continue;
        const auto w = static_cast<float>(resources::ImageWidth(entry.name));
        const auto h = static_cast<float>(resources::ImageHeight(entry.name));
        // The flight works with the picture's centre on the screen, while entries store a corner
        // relative to the picture area. Half the size and the area's corner are added here and
        // taken off again below, so a picture 40 wide at x 100 flies from 120 right of the area's
        // edge.
        FoundFlight flight{entry.fly,
                           closeup_left() + entry.x + w / 2,
                           closeup_top() + entry.y + h / 2,
                           entry.fly_w,
                           entry.fly_h,
                           entry.whooshed};
        const bool landed = fly_found_picture(flight, entry.name, entry.list_x, entry.list_y,
                                              core::frame_factor, a / 255);
        entry.fly = flight.progress;
        entry.x = flight.cx - w / 2 - closeup_left();
        entry.y = flight.cy - h / 2 - closeup_top();
        entry.fly_w = flight.sx;
        entry.fly_h = flight.sy;
        entry.whooshed = flight.whooshed;
        // The entry loses its slot at the next thumbnail pass, and those after it move up.
        if (landed) entry.kind = "nil";
    }
}

// In quest mode the spot becomes its reward, which the scene then takes into the inventory;
// a spot of the scene-wide search counts as found.
void give_reward() {
    // The spot's state is changed before close_closeup, and both rely on ho_index, which
    // closeup_frame has checked by then.
    if (level.mode == "quest") {
        tscene_obj& spot = level.quest_objs[level.ho_index];
        spot.state = "new";
        spot.phase = 0;
    } else if (level.mode == "ispy") {
        tscene_obj& spot = level.search_objs[level.ho_index];
        spot.state = "wow";
        spot.phase = 0;
        spot.whooshed = false;
        spot.fly_w = spot.fly_h = 1;
        resources::sounds.PlaySound("item", false);
    }
    resources::sounds.PlaySound("info", false);
    close_closeup();
}

// Modes other than "ispy" are checked against the quest table, matching the choice made in
// list_name. An index outside the table would make that lookup read a wrong object.
bool spot_index_valid() {
    const int count = level.mode == "ispy" ? level.search_count : level.quest_count;
    return level.ho_index >= 0 && level.ho_index < count;
}

// The list is saved under the name of the spot it was opened from.
const std::string& list_name() {
    if (level.mode == "ispy") return level.search_objs[level.ho_index].name;
    return level.quest_objs[level.ho_index].name;
}

bool developer_completes() {
    return player::developer_mode() && engine::mouse_pressed(engine::MOUSE_RIGHT);
}

}  // namespace

float closeup_left() {
    return static_cast<float>(core::screen_width) / 2 - 400;
}

float closeup_top() {
    return static_cast<float>(core::screen_height) / 2 - 300;
}

void open_closeup_window() {
    gui::ielement& closeup = gui::element_named("wnd_ho");
    if (!closeup.visible) resources::sounds.PlaySound("zoomed_ho_click", false);
    core::scene_frozen = true;
    closeup.show = true;
    gui::element_named("wnd_game").show = false;
    gui::element_named("wnd_mes").show = false;
}

void closeup_frame() {
    ho_hint_frame();
    // The order below matters: the picture clears `listed`, the thumbnails set it and the slot
    // positions, and the click test and the flights then use them.
    const float a = gui::element_named("wnd_ho").opacity;
    draw_closeup_picture(a);
    draw_closeup_border(a);
    draw_closeup_panel(a);
    list_closeup_thumbnails(a);
    // Clicks and completion wait for full opacity, so a window still fading ignores both, while
    // pictures already flying go on moving.
    const bool opaque = a == 255;
    if (opaque) take_click();
    fly_found_entries(a);
    if (opaque && spot_index_valid() && (level.all_ho_found() || developer_completes())) {
        give_reward();
    }
}

void close_closeup() {
    put_away_note();
    gui::element_named("wnd_ho").show = false;
    core::miss_clicks = 0;
    if (spot_index_valid()) level.save_ho_list(list_name());
    // With everything found, "wnd_fclue" comes up and the scene stays frozen. Otherwise, as when a
    // developer completes the close-up early, the game window returns and the scene runs on.
    if (level.all_ho_found()) {
        gui::element_named("wnd_fclue").show = true;
    } else {
        gui::element_named("wnd_game").show = true;
        core::scene_frozen = false;
    }
}

}  // namespace level
