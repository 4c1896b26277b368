/*
 * Keeps five lines of text: music bar, sound bar, full screen, own cursor and profile name.
 * Readers find a value by its line number alone, so options_file_text and the read functions must
 * agree on the order. The file is rewritten as a whole each time, and a value that cannot be read
 * makes read_screen_option and read_music_volume write the defaults and return false.
 */
#include "player/options_file.h"

#include <cmath>
#include <optional>

#include "core/line_reader.h"
#include "core/safe_file.h"
#include "resources/music.h"

namespace player {

int windowed = 0;

namespace {

// The file has always been a Windows text file; readers accept either line end.
constexpr const char* kLineEnd = "\r\n";

// The whole number that opens line `index` (0 first) of the options file.
std::optional<int> read_number_line(const std::string& user_folder, int index) {
    std::optional<core::LineReader> reader = core::LineReader::open(options_path(user_folder));
    if (!reader) return std::nullopt;
    for (int skipped = 0; skipped < index; ++skipped) {
        if (!reader->skip_line()) return std::nullopt;
    }
    std::optional<std::string_view> line = reader->next_line();
    if (!line) return std::nullopt;
    return core::leading_int(*line);
}

}  // namespace

std::string options_path(const std::string& user_folder) {
    return user_folder + "Config/options.cfg";
}

std::string options_file_text(const OptionsFileLines& lines) {
    std::string text;
    for (int value : {lines.music_bar, lines.sound_bar, lines.full_screen, lines.own_cursor}) {
        text += std::to_string(value) + kLineEnd;
    }
    return text + lines.profile_name + kLineEnd;
}

bool write_options_file(const std::string& user_folder, const OptionsFileLines& lines) {
    return core::write_file_atomically(options_path(user_folder), options_file_text(lines));
}

bool write_default_options(const std::string& user_folder) {
    return write_options_file(user_folder, OptionsFileLines{});
}

// Reads the other lines first so that rewriting the file keeps them; if the file cannot be opened,
// the defaults of OptionsFileLines stand in for them.
bool write_full_screen_option(const std::string& user_folder, bool full_screen) {
    OptionsFileLines lines;
    std::optional<core::LineReader> reader = core::LineReader::open(options_path(user_folder));
    if (reader) {
        for (int* value :
             {&lines.music_bar, &lines.sound_bar, &lines.full_screen, &lines.own_cursor}) {
            std::optional<std::string_view> line = reader->next_line();
            std::optional<int> number = line ? core::leading_int(*line) : std::nullopt;
            // A line without a number keeps its default, and since it has been consumed the next
            // value still comes from the next line.
            if (number) *value = *number;
        }
        lines.profile_name = std::string(reader->next_line().value_or(""));
    }
    lines.full_screen = full_screen ? 1 : -1;
    return write_options_file(user_folder, lines);
}

bool read_screen_option(const std::string& user_folder) {
    std::optional<int> full_screen = read_number_line(user_folder, 2);
    if (!full_screen) {
        write_default_options(user_folder);
        return false;
    }
    // Numbers other than 1 and -1 leave windowed as it was and still count as read.
    if (*full_screen == 1) windowed = 0;
    if (*full_screen == -1) windowed = 1;
    return true;
}

bool read_music_volume(const std::string& user_folder) {
    std::optional<int> music_bar = read_number_line(user_folder, 0);
    if (!music_bar) {
        write_default_options(user_folder);
        return false;
    }
    // Scales the bar's 256 steps to a volume of 100: 128 gives 50, and 100 gives 39.06, rounded to
    // 39.
    resources::music.volume = static_cast<int>(std::nearbyint(*music_bar * 100.0 / 256.0));
    return true;
}

}  // namespace player
