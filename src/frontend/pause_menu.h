#pragma once
// The game bar's menu button, the pause window "wnd_pause" and its two confirmations: start
// the chapter again ("wnd_rconf") and leave for the main menu ("wnd_qconf2").
namespace frontend {

void open_pause();
void resume_game();
void ask_retry();
void cancel_retry();
void confirm_retry();
// Saves the scene and opens the diary.
void pause_to_diary();
void ask_main_menu();
void cancel_main_menu();
// Saves the scene and shows the main menu.
void confirm_main_menu();
// The main-menu confirmation's frame: the screen behind it darkens by up to half.
void main_menu_dim();

}  // namespace frontend
