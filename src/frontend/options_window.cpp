#include "frontend/options_window.h"

#include <cmath>
#include <optional>
#include <string>

#include "core/frame_state.h"
#include "core/notices.h"
#include "core/paths.h"
#include "core/safe_file.h"
#include "core/screen_sequence.h"
#include "engine/app.h"
#include "frontend/main_menu.h"
#include "frontend/windows.h"
#include "gui/element_list.h"
#include "player/options_file.h"
#include "player/profile_name.h"
#include "resources/music.h"
#include "resources/sounds.h"

namespace frontend {

namespace {

bool name_refusal_logged = false;

gui::ibar& music_bar() {
    return *gui::element_as<gui::ibar>("bar_1");
}
gui::ibar& sound_bar() {
    return *gui::element_as<gui::ibar>("bar_2");
}
gui::icheck& full_screen_box() {
    return *gui::element_as<gui::icheck>("check_1");
}
gui::icheck& own_cursor_box() {
    return *gui::element_as<gui::icheck>("check_2");
}

// The bar's thumb position as a share of its width, 0 to 100.
int volume_of(const gui::ibar& bar) {
    return static_cast<int>(std::nearbyint(bar.value * 100 / bar.w));
}

void set_volumes_from_bars() {
    resources::music.volume = volume_of(music_bar());
    resources::sounds.volume = volume_of(sound_bar());
}

// The values read before a damaged line take effect; the rest stay as they are.
void apply(const player::OptionsRead& read) {
    if (read.numbers_read >= 1) music_bar().value = static_cast<float>(read.music_bar);
    if (read.numbers_read >= 2) sound_bar().value = static_cast<float>(read.sound_bar);
    if (read.numbers_read >= 3 && read.full_screen) full_screen_box().checked = *read.full_screen;
    if (read.numbers_read >= 4) own_cursor_box().checked = read.own_cursor;
    if (!read.whole()) return;
    // The name must be one the name entry line could have taken.
    const gui::iedit* name_line = gui::element_as<gui::iedit>("edit_1");
    const bool fits = !name_line || name_line->holds(read.profile_name);
    if (!fits && !name_refusal_logged) {
        name_refusal_logged = true;
        engine::log_line(
            "Options: the active profile's name is longer than a name can be; "
            "no profile is active");
    }
    player::profile_name = fits ? read.profile_name : std::string();
}

}  // namespace

bool read_options() {
    std::optional<std::string> contents =
        core::read_whole_file(player::options_path(core::user_folder), engine::FileKind::user_file);
    const player::OptionsRead read = player::parse_options(contents.value_or(""));
    apply(read);
    const bool whole = contents && read.whole();
    if (!whole) player::write_default_options(core::user_folder);
    set_volumes_from_bars();
    resources::music.ApplyMusicVolume();
    return whole;
}

bool write_options() {
    const player::OptionsFileLines lines{
        .music_bar = static_cast<int>(std::nearbyint(music_bar().value)),
        .sound_bar = static_cast<int>(std::nearbyint(sound_bar().value)),
        .full_screen = full_screen_box().checked ? 1 : -1,
        .own_cursor = own_cursor_box().checked ? 1 : 0,
        .profile_name = player::profile_name,
    };
    const bool written = player::write_options_file(core::user_folder, lines);
    if (!written) {
        core::report_save_failure(core::SavedFile::options,
                                  player::options_path(core::user_folder));
    }
    return written;
}

void open_options() {
    hide_window("wnd_pause");
    show_window("wnd_opt");
    hide_window("wnd_menu");
}

void options_frame() {
    set_volumes_from_bars();
    resources::music.ApplyMusicVolume();
    resources::sounds.ApplySoundVolume();
}

void options_ok() {
    // The screen mode itself changes at the next start.
    player::windowed = full_screen_box().checked ? 0 : 1;
    // Read back, the volumes follow the stored, rounded bars. A file that could not be
    // written is not read back: that would undo the player's choice for this run too.
    if (write_options()) {
        read_options();
    } else {
        set_volumes_from_bars();
        resources::music.ApplyMusicVolume();
    }
    if (core::screen_state == core::state_game) {
        hide_window("wnd_opt");
        show_window("wnd_pause");
    } else {
        back_to_menu();
    }
}

}  // namespace frontend
