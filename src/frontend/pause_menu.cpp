/*
 * Swaps the pause window with the game and with its two confirmations. The scene is frozen by
 * open_pause and stays so through the confirmations, until resume_game or open_diary releases it.
 * Both ways out of the game save the scene before they call open_diary.
 */
#include "frontend/pause_menu.h"

#include "core/frame_state.h"
#include "core/scene_still.h"
#include "core/screen_sequence.h"
#include "frontend/main_menu.h"
#include "frontend/windows.h"
#include "level/level_start.h"
#include "resources/draw_image.h"

namespace frontend {

namespace {

// Passed to start_level in place of a 1-based chapter number.
constexpr int restart_current_chapter = -1;

}  // namespace

void open_pause() {
    core::scene_frozen = true;
    hide_window("wnd_game");
    show_window("wnd_pause");
    hide_window("wnd_imes");
}

void resume_game() {
    core::scene_frozen = false;
    show_window("wnd_game");
    hide_window("wnd_pause");
}

void ask_retry() {
    show_window("wnd_rconf");
    hide_window("wnd_pause");
}

void cancel_retry() {
    hide_window("wnd_rconf");
    show_window("wnd_pause");
}

// Starting again undoes the chapter's progress, so nothing is saved first.
void confirm_retry() {
    core::screen_state = core::state_game;
    show_window("wnd_game");
    hide_window("wnd_rconf");
    resume_game();
    level::start_level(restart_current_chapter);
}

void pause_to_diary() {
    hide_window("wnd_pause");
    // Skips the fade, so the pause window does not linger over the diary.
    gui::element_named("wnd_pause").opacity = 0;
    core::menu_fade_alpha = 0;
    level::save_scene();
    open_diary();
}

void ask_main_menu() {
    show_window("wnd_qconf2");
    hide_window("wnd_pause");
}

void cancel_main_menu() {
    hide_window("wnd_qconf2");
    show_window("wnd_pause");
}

void confirm_main_menu() {
    core::menu_fade_alpha = 0;
    level::save_scene();
    open_diary();
    // Must follow open_diary, which shows "wnd_level": back_to_menu restarts the menu music only
    // if it finds that window shown, and then hides it.
    back_to_menu();
}

void main_menu_dim() {
    resources::fill_screen(0x000000, static_cast<float>(window_alpha("wnd_qconf2") / 2));
}

}  // namespace frontend
