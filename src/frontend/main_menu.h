#pragma once
// The main menu's buttons, the quit confirmation and its fade, and the ways between the menu
// screens and the game.
namespace frontend {

extern bool quitting;  // the quit was confirmed; the program ends when the dialog has faded

// Leaves the main menu or the game for the diary, which starts afresh.
void open_diary();
// Shows the main menu alone, restarting the menu music when coming from the diary.
void back_to_menu();
void open_credits();
void ask_quit();
void confirm_quit();
// The quit confirmation's frame: once confirmed, it and the music fade out together at half
// the usual speed, and then the program stops.
void quit_fade();
// Enter in the name dialog creates the profile, as its "ok" does.
void new_player_keys();
// The GUI's hover hook.
void hover_sound();

// From the diary into the game: the chapter (1-based) starts.
void start_chapter(int chapter);

}  // namespace frontend
