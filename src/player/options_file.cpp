#include "player/options_file.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/line_numbers.h"
#include "core/line_reader.h"
#include "core/safe_file.h"
#include "engine/app.h"
#include "player/profile_name.h"
#include "resources/music.h"

namespace player {

int windowed = 0;

namespace {

// The file has always been a Windows text file; readers accept either line end.
constexpr const char* kLineEnd = "\r\n";

// Lines 1 to 5, each logged once a run when its value had to be brought into range.
bool range_logged[5] = {};

void log_out_of_range(int line, const std::string& what) {
    if (range_logged[line - 1]) return;
    range_logged[line - 1] = true;
    engine::log_line("Options: line " + std::to_string(line) + " of options.cfg " + what);
}

double kept_bar(int line, double value) {
    const double kept = std::clamp(value, 0.0, bar_limit);
    if (kept != value) {
        log_out_of_range(line, "holds " + std::to_string(value) + ", outside 0 to 256; " +
                                   std::to_string(kept) + " is used");
    }
    return kept;
}

std::optional<double> read_bar(core::LineReader& reader, int line) {
    std::optional<std::string_view> text = reader.next_line();
    std::optional<double> value = text ? core::leading_real(*text) : std::nullopt;
    if (!value) return std::nullopt;
    return kept_bar(line, *value);
}

bool read_full_screen(core::LineReader& reader, OptionsRead& read) {
    std::optional<std::string_view> text = reader.next_line();
    std::optional<int> value = text ? core::leading_int(*text) : std::nullopt;
    if (!value) return false;
    if (*value == 1 || *value == -1) {
        read.full_screen = *value == 1;
    } else {
        log_out_of_range(3, "holds " + std::to_string(*value) +
                                ", neither 1 nor -1; the screen mode stays as it was");
    }
    return true;
}

bool read_own_cursor(core::LineReader& reader, OptionsRead& read) {
    std::optional<std::string_view> text = reader.next_line();
    std::optional<std::uint64_t> value = text ? core::leading_unsigned(*text) : std::nullopt;
    if (!value) return false;
    read.own_cursor = (*value & 0xFF) != 0;
    if (*value > 1) {
        log_out_of_range(4, "holds " + std::to_string(*value) + ", neither 0 nor 1; " +
                                (read.own_cursor ? "1" : "0") + " is used");
    }
    return true;
}

// A name that could reach outside the profiles' folder counts as no profile at all. A file
// that ends before this line names none either.
void read_profile_name(core::LineReader& reader, OptionsRead& read) {
    const std::string_view name = reader.next_line().value_or("");
    if (plain_profile_name(name)) {
        read.profile_name = std::string(name);
    } else if (!name.empty()) {
        log_out_of_range(5,
                         "holds a name of other characters than letters and digits; "
                         "no profile is active");
    }
}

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

OptionsRead parse_options(std::string_view contents) {
    core::LineReader reader{std::string(contents)};
    OptionsRead read;
    std::optional<double> music = read_bar(reader, 1);
    if (!music) return read;
    read.music_bar = *music;
    ++read.numbers_read;
    std::optional<double> sound = read_bar(reader, 2);
    if (!sound) return read;
    read.sound_bar = *sound;
    ++read.numbers_read;
    if (!read_full_screen(reader, read)) return read;
    ++read.numbers_read;
    if (!read_own_cursor(reader, read)) return read;
    ++read.numbers_read;
    read_profile_name(reader, read);
    return read;
}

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

bool write_full_screen_option(const std::string& user_folder, bool full_screen) {
    const std::optional<std::string> contents = core::read_whole_file(options_path(user_folder));
    const OptionsRead read = parse_options(contents.value_or(""));
    OptionsFileLines lines;
    if (read.numbers_read >= 1) lines.music_bar = static_cast<int>(std::nearbyint(read.music_bar));
    if (read.numbers_read >= 2) lines.sound_bar = static_cast<int>(std::nearbyint(read.sound_bar));
    if (read.numbers_read >= 4) lines.own_cursor = read.own_cursor ? 1 : 0;
    lines.profile_name = read.profile_name;
    lines.full_screen = full_screen ? 1 : -1;
    return write_options_file(user_folder, lines);
}

bool read_screen_option(const std::string& user_folder) {
    std::optional<int> full_screen = read_number_line(user_folder, 2);
    if (!full_screen) {
        write_default_options(user_folder);
        return false;
    }
    if (*full_screen == 1) windowed = 0;
    if (*full_screen == -1) windowed = 1;
    if (*full_screen != 1 && *full_screen != -1) {
        log_out_of_range(3, "holds " + std::to_string(*full_screen) +
                                ", neither 1 nor -1; the screen mode stays as it was");
    }
    return true;
}

bool read_music_volume(const std::string& user_folder) {
    std::optional<int> music_bar = read_number_line(user_folder, 0);
    if (!music_bar) {
        write_default_options(user_folder);
        return false;
    }
    const double bar = kept_bar(1, *music_bar);
    resources::music.volume = static_cast<int>(std::nearbyint(bar * 100.0 / bar_limit));
    return true;
}

}  // namespace player
