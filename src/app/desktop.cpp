/*
 * Ties the game to the desktop in both directions. prepare_desktop gives the engine the icon, the
 * screenshot folder and remember_screen_mode as its listener, which then carries a switch of
 * screen mode into player::windowed, the options window's check box and the options file.
 */
#include "app/desktop.h"

#include "core/paths.h"
#include "engine/app.h"
#include "engine/screen.h"
#include "gui/element_list.h"
#include "player/options_file.h"

namespace app {

void prepare_desktop() {
    engine::set_window_icon(core::data_folder + "icons/icon128.png");
    engine::set_screenshot_folder(core::user_folder + "Screenshots/");
    engine::set_screen_mode_listener(remember_screen_mode);
}

void remember_screen_mode(bool full_screen) {
    player::windowed = full_screen ? 0 : 1;
    // The windows exist from the loading stage on.
    if (!gui::element_list.empty()) {
        if (auto* box = gui::element_as<gui::icheck>("check_1")) box->checked = full_screen;
    }
    // A failed save is only logged, so the new mode still holds for this run.
    if (!player::write_full_screen_option(core::user_folder, full_screen)) {
        engine::log_line("The full-screen choice could not be saved: " +
                         player::options_path(core::user_folder));
    }
}

}  // namespace app
