#pragma once
// The options file, "Config/options.cfg" in the per-user folder: five lines holding the
// music bar, the sound bar, full screen (1) or a window (-1), the game's own cursor (1 or 0)
// and the active profile's name.
#include <string>

namespace player {

// 1 when the game opens in a window, otherwise full screen; read at start-up.
extern int windowed;

// The five values as the file stores them; the defaults are a fresh file's.
struct OptionsFileLines {
    int music_bar = 192;
    int sound_bar = 192;
    int full_screen = 1;
    int own_cursor = 1;
    std::string profile_name;
};

// user_folder ends in a separator.
std::string options_path(const std::string& user_folder);
// The file's bytes: one value per line, each line ending in CR LF.
std::string options_file_text(const OptionsFileLines& lines);
// Replaces the options file without ever leaving it half written; false when it could not.
bool write_options_file(const std::string& user_folder, const OptionsFileLines& lines);
bool write_default_options(const std::string& user_folder);
// Line 3 set to full screen (1) or a window (-1), every other value kept; what the file
// lacks or cannot say gets its default.
bool write_full_screen_option(const std::string& user_folder, bool full_screen);

// Line 3 decides the screen mode: 1 sets windowed to 0, -1 sets it to 1, another number
// leaves it. When the file cannot be read or line 3 holds no whole number, the default file
// replaces it, windowed stays as it was and the result is false.
bool read_screen_option(const std::string& user_folder);

// Line 1 gives the music volume for the menu music of the first frame: round(v x 100 / 256).
// A file that cannot be read is replaced by the default file; the result is then false.
bool read_music_volume(const std::string& user_folder);

}  // namespace player
