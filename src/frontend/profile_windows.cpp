#include "frontend/profile_windows.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/notices.h"
#include "engine/app.h"
#include "engine/input.h"
#include "frontend/main_menu.h"
#include "frontend/options_window.h"
#include "frontend/windows.h"
#include "gui/element_list.h"
#include "player/profile.h"
#include "player/profile_list.h"
#include "player/profile_name.h"
#include "resources/loc_tables.h"

namespace frontend {

namespace {

gui::ilist& profile_list() {
    return *gui::element_as<gui::ilist>("list_1");
}

// The item at the list's selection; empty when nothing is selected there.
std::string selected_profile() {
    const gui::ilist& list = profile_list();
    if (list.selected < 0 || list.selected >= list.item_count) return {};
    return list.items[static_cast<size_t>(list.selected)];
}

gui::ielement& name_entry() {
    return gui::element_named("edit_1");
}

void empty_name_entry() {
    name_entry().caption.clear();
    engine::text_input_begin("", -1);
}

}  // namespace

void show_profiles() {
    gui::ilist& list = profile_list();
    for (int i = 0; i < list.item_count; ++i) {
        if (list.items[static_cast<size_t>(i)] == player::profile_name) list.selected = i;
    }
    hide_window("wnd_player");
    hide_window("wnd_menu");
    hide_window("wnd_limit");
    show_window("wnd_prof");
}

void select_profile() {
    gui::ilist& list = profile_list();
    // The list keeps its selection inside its items only when it is drawn; a list refilled
    // since (while it was empty, or after its last item was deleted) may point past them.
    if (list.item_count > 0) list.selected = std::clamp(list.selected, 0, list.item_count - 1);
    const std::string name = selected_profile();
    if (!player::plain_profile_name(name)) return;
    player::profile_name = name;
    player::load_profile();
    back_to_menu();
    write_options();
}

void ask_delete() {
    gui::element_named("memo_dc").caption =
        resources::loc_strings.Get("delete_conf") + " " + selected_profile() + "?";
    show_window("wnd_dconf");
    hide_window("wnd_prof");
}

void confirm_delete() {
    player::delete_profile(selected_profile());
    player::fill_profile_list();
    hide_window("wnd_dconf");
    show_profiles();
    player::profile_name = selected_profile();
    write_options();
}

void cancel_delete() {
    hide_window("wnd_dconf");
    show_window("wnd_prof");
}

void show_create() {
    if (profile_list().item_count == profile_limit) {
        show_window("wnd_limit");
        hide_window("wnd_prof");
        return;
    }
    hide_window("wnd_exists");
    hide_window("wnd_prof");
    hide_window("wnd_menu");
    show_window("wnd_player");
}

void create_profile() {
    const std::string name = name_entry().caption;
    // The entry line admits letters and digits only; anything else is no name at all.
    if (!player::plain_profile_name(name)) {
        back_to_menu();
        return;
    }
    const std::string path = player::profile_file_path(name);
    if (engine::file_exists(path)) {
        std::error_code error;
        // The dialog stays open over a name that can never be a player's, and says why.
        if (!std::filesystem::is_regular_file(path, error)) {
            core::post_notice("profile_blocked");
            return;
        }
        hide_window("wnd_player");
        show_window("wnd_exists");
        return;
    }
    const std::string previous = player::profile_name;
    player::profile_name = name;
    player::reset_profile();
    if (!player::save_profile()) {
        core::post_notice("unsaved_profile");
        player::profile_name = previous;
        player::load_profile();
        return;
    }
    player::fill_profile_list();
    back_to_menu();
    empty_name_entry();
    write_options();
}

void ensure_profile() {
    if (profile_list().item_count == 0) {
        show_create();
    } else if (player::profile_name.empty()) {
        // Straight to the selected profile: opening the name dialog first, only to close it
        // again, would show the limit notice over the menu whenever the book is full.
        select_profile();
    }
}

}  // namespace frontend
