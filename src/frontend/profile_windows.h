#pragma once
// The profile windows of the menu: the list of profiles "wnd_prof", the delete confirmation
// "wnd_dconf", the name dialog "wnd_player" and the notices "wnd_limit" and "wnd_exists".
namespace frontend {

// The most profiles the game creates; the name dialog refuses to open with this many.
constexpr int profile_limit = 8;

void show_profiles();
void select_profile();
void ask_delete();
void confirm_delete();
void cancel_delete();
void show_create();
void create_profile();
// Every menu frame: with no profile at all the name dialog stays open; with profiles but
// none active, the selected one becomes active.
void ensure_profile();

}  // namespace frontend
