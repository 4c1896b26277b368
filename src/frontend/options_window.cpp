#include "frontend/options_window.h"

#include <cmath>
#include <optional>
#include <string>

#include "core/frame_state.h"
#include "core/line_numbers.h"
#include "core/line_reader.h"
#include "core/paths.h"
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

bool write_failure_logged = false;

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

bool read_bar(core::LineReader& reader, gui::ibar& bar) {
    std::optional<std::string_view> line = reader.next_line();
    std::optional<double> value = line ? core::leading_real(*line) : std::nullopt;
    if (value) bar.value = static_cast<float>(*value);
    return value.has_value();
}

bool read_full_screen(core::LineReader& reader) {
    std::optional<std::string_view> line = reader.next_line();
    std::optional<int> value = line ? core::leading_int(*line) : std::nullopt;
    if (value == 1) full_screen_box().checked = true;
    if (value == -1) full_screen_box().checked = false;
    return value.has_value();
}

bool read_own_cursor(core::LineReader& reader) {
    std::optional<std::string_view> line = reader.next_line();
    std::optional<std::uint64_t> value = line ? core::leading_unsigned(*line) : std::nullopt;
    if (value) own_cursor_box().checked = (*value & 0xFF) != 0;
    return value.has_value();
}

// A name that could reach outside the profiles' folder counts as no profile at all. A file
// that ends before this line names none either.
void read_profile_name(core::LineReader& reader) {
    const std::string_view name = reader.next_line().value_or("");
    player::profile_name = player::plain_profile_name(name) ? std::string(name) : std::string();
}

// Line by line, so that every value read before a fault stays in effect.
bool read_option_lines(core::LineReader& reader) {
    if (!read_bar(reader, music_bar()) || !read_bar(reader, sound_bar()) ||
        !read_full_screen(reader) || !read_own_cursor(reader)) {
        return false;
    }
    read_profile_name(reader);
    return true;
}

}  // namespace

bool read_options() {
    std::optional<core::LineReader> reader =
        core::LineReader::open(player::options_path(core::user_folder));
    const bool whole = reader && read_option_lines(*reader);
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
    if (!written && !write_failure_logged) {
        write_failure_logged = true;
        engine::log_line("The options could not be saved: " +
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
