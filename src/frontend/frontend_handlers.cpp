/*
 * Makes the frontend's procedures reachable by name. A constant table pairs each name with a
 * function that takes and returns nothing, and register_frontend_handlers passes the pairs to
 * gui::register_handler one after another. Registering runs none of the procedures, and the table
 * itself never changes.
 */
#include "frontend/frontend_handlers.h"

#include "frontend/credits.h"
#include "frontend/diary_state.h"
#include "frontend/ending.h"
#include "frontend/hint_dials.h"
#include "frontend/main_menu.h"
#include "frontend/menu_background.h"
#include "frontend/options_window.h"
#include "frontend/pause_menu.h"
#include "frontend/profile_windows.h"
#include "gui/handlers.h"

namespace frontend {

namespace {

struct NamedProcedure {
    const char* name;
    void (*procedure)();
};

// read_options and write_options report failure, which their callers here do not need.
void read_options_handler() {
    // A function that returns a value does not convert to the table's pointer type, so this
    // wrapper drops the result.
    read_options();
}

// The strings are independent of the function names: renaming a function leaves its registered
// name as it was, while changing a string changes the name under which it must be asked for. A new
// handler needs only its line here, as the loop below covers the whole array.
constexpr NamedProcedure handlers[] = {
    // Frame loop.
    {"draw_menu_background", draw_menu_background},
    {"ensure_profile", ensure_profile},
    {"read_options", read_options_handler},
    {"back_to_menu", back_to_menu},
    // Main menu, credits and quitting.
    {"open_diary", open_diary},
    {"open_options", open_options},
    {"open_credits", open_credits},
    {"credits_frame", credits_frame},
    {"ask_quit", ask_quit},
    {"confirm_quit", confirm_quit},
    {"quit_fade", quit_fade},
    {"hover_sound", hover_sound},
    // Profiles.
    {"show_profiles", show_profiles},
    {"select_profile", select_profile},
    {"ask_delete", ask_delete},
    {"confirm_delete", confirm_delete},
    {"cancel_delete", cancel_delete},
    {"show_create", show_create},
    {"create_profile", create_profile},
    {"new_player_keys", new_player_keys},
    // Options.
    {"options_frame", options_frame},
    {"options_ok", options_ok},
    // Game bar, pause and its confirmations.
    {"open_pause", open_pause},
    {"resume_game", resume_game},
    {"ask_retry", ask_retry},
    {"cancel_retry", cancel_retry},
    {"confirm_retry", confirm_retry},
    {"pause_to_diary", pause_to_diary},
    {"ask_main_menu", ask_main_menu},
    {"cancel_main_menu", cancel_main_menu},
    {"confirm_main_menu", confirm_main_menu},
    {"main_menu_dim", main_menu_dim},
    {"hint_dial", hint_dial},
    {"ho_hint_dial", ho_hint_dial},
    // Diary.
    {"diary_continue", diary_continue},
    // The ending.
    {"ending_frame", ending_frame},
    {"ending_continue", ending_continue},
};

}  // namespace

void register_frontend_handlers() {
    for (const NamedProcedure& handler : handlers)
        gui::register_handler(handler.name, handler.procedure);
}

}  // namespace frontend
