/*
 * Keeps the active profile's progress in globals and converts it to and from ten lines of text:
 * the chapter, eight note flags and the whole seconds played. Loading parses into a ProfileValues
 * first and copies it to the globals once all ten lines have been read, so a damaged file cannot
 * leave them half changed. Saving builds the text straight from the globals. profile_name picks
 * the file, so it has to be set before load_profile or save_profile, and it is tested as a plain
 * name before the disk is touched.
 */
#include "player/profile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/folder_tree.h"
#include "core/line_numbers.h"
#include "core/line_reader.h"
#include "core/notices.h"
#include "core/paths.h"
#include "core/safe_file.h"
#include "engine/app.h"
#include "player/profile_name.h"

namespace player {

int reached_chapter = 1;
bool hzoom_shown = false;
bool hint1_shown = false;
bool hint2_shown = false;
bool hint3_shown = false;
bool hint4_shown = false;
bool hint5_shown = false;
bool hint6_shown = false;
bool drain_shown = false;
double play_time = 0;
float idle_time = 0;
int wrong_uses = 0;

namespace {

// Like the options file, a Windows text file; the reader takes any line end.
constexpr const char* line_end = "\r\n";

// The file's lines 2 to 9, in order.
const std::array<bool*, 8> note_flags = {&player::drain_shown, &hzoom_shown, &hint1_shown,
                                         &hint2_shown,         &hint3_shown, &hint4_shown,
                                         &hint5_shown,         &hint6_shown};

// A parsing buffer whose defaults are also a new profile's values, which is how reset_profile uses
// it.
struct ProfileValues {
    int chapter = 1;
    std::array<bool, 8> flags{};
    double play_time = 0;
};

// A chapter or flag line: an unsigned number of which the low 8 bits count.
std::optional<int> read_byte_line(core::LineReader& reader) {
    std::optional<std::string_view> line = reader.next_line();
    if (!line) return std::nullopt;
    std::optional<std::uint64_t> value = core::leading_unsigned(*line);
    if (!value) return std::nullopt;
    // The cut to 8 bits comes before the range check: 259 is read as 3, and a flag line of 256
    // counts as false.
    return static_cast<int>(*value & 0xFF);
}

// Once a run, however often profiles are read.
void log_brought_into_range(bool& logged, const std::string& what) {
    if (logged) return;
    logged = true;
    engine::log_line("The player's profile " + profile_name + ": " + what);
}

// Values the game can show and play: a chapter of the story, and a play time that is
// written back as the same whole number of seconds.
void keep_in_range(ProfileValues& values) {
    // One flag for each message, so a logged chapter does not silence a later message about the
    // play time.
    static bool chapter_logged = false;
    static bool play_time_logged = false;
    if (values.chapter < 1 || values.chapter > chapter_count) {
        // A first line of 300 arrives here as 44 and becomes 12; 0 becomes 1.
        const int kept = std::clamp(values.chapter, 1, chapter_count);
        log_brought_into_range(chapter_logged, "chapter " + std::to_string(values.chapter) +
                                                   " is not one of the story's; " +
                                                   std::to_string(kept) + " is used");
        values.chapter = kept;
    }
    // The negated test also catches NaN, for which both comparisons are false. NaN then fails the
    // test for > 0 and becomes 0, while infinity becomes longest_play_time.
    if (!(values.play_time >= 0 && values.play_time <= longest_play_time)) {
        const double kept = values.play_time > 0 ? longest_play_time : 0;
        log_brought_into_range(play_time_logged,
                               "a play time of " + std::to_string(values.play_time) +
                                   " seconds cannot be kept; " + std::to_string(kept) + " is used");
        values.play_time = kept;
    }
}

// A missing or unreadable line among the ten makes the whole file damaged; a number out of range
// does not, as keep_in_range mends it. Lines after the tenth are ignored.
std::optional<ProfileValues> parse_profile(core::LineReader reader) {
    ProfileValues values;
    std::optional<int> chapter = read_byte_line(reader);
    if (!chapter) return std::nullopt;
    values.chapter = *chapter;
    for (bool& flag : values.flags) {
        std::optional<int> byte = read_byte_line(reader);
        if (!byte) return std::nullopt;
        flag = *byte != 0;
    }
    std::optional<std::string_view> line = reader.next_line();
    std::optional<double> play_time = line ? core::leading_real(*line) : std::nullopt;
    if (!play_time) return std::nullopt;
    values.play_time = *play_time;
    keep_in_range(values);
    return values;
}

// idle_time and wrong_uses are not in the file, so loading leaves them alone and reset_profile
// clears them itself.
void apply(const ProfileValues& values) {
    reached_chapter = values.chapter;
    for (size_t i = 0; i < note_flags.size(); ++i)
        *note_flags[i] = values.flags[i];
    player::play_time = values.play_time;
}

std::string two_digits(long long value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::string profile_file_path(const std::string& name) {
    return core::user_folder + "Players/" + name + ".cfg";
}

std::string profile_save_folder(const std::string& name) {
    return core::user_folder + "Players/" + name + "-data/";
}

void reset_profile() {
    apply(ProfileValues{});
    idle_time = 0;
    wrong_uses = 0;
}

// The order must match parse_profile. A flag added to note_flags needs the same growth in
// ProfileValues::flags, and it moves the play time line away from where existing files have it.
std::string profile_file_text() {
    std::string text = std::to_string(reached_chapter) + line_end;
    for (const bool* flag : note_flags)
        text += std::string(*flag ? "1" : "0") + line_end;
    // In the default rounding mode halves go to the even second: 90.5 is saved as 90, 91.5 as 92.
    const auto seconds = static_cast<long long>(std::nearbyint(player::play_time));
    return text + std::to_string(seconds) + line_end;
}

bool save_profile() {
    if (!plain_profile_name(profile_name)) return false;
    const std::string path = profile_file_path(profile_name);
    const bool saved = core::write_file_atomically(path, profile_file_text());
    if (!saved) core::report_save_failure(core::SavedFile::profile, path);
    // The folder is made even after a failed write, and its outcome is not part of the result.
    const std::string folder = profile_save_folder(profile_name);
    if (!engine::file_exists(folder)) engine::dir_create(folder);
    return saved;
}

void load_profile() {
    const std::string path = profile_file_path(profile_name);
    if (!plain_profile_name(profile_name) || !engine::file_exists(path)) {
        reached_chapter = 1;
        return;
    }
    std::optional<std::string> contents = core::read_whole_file(path);
    if (contents && read_profile_text(*contents)) return;
    // The reset has to come first, because save_profile writes whatever the globals hold, which
    // could still be another profile's values.
    reset_profile();
    save_profile();
}

bool read_profile_text(std::string_view contents) {
    std::optional<ProfileValues> values = parse_profile(core::LineReader{std::string(contents)});
    if (values) apply(*values);
    return values.has_value();
}

void delete_profile(const std::string& name) {
    // An empty name would point at "Players/-data/", and one with separators could lead the
    // recursive removal out of "Players/".
    if (!plain_profile_name(name)) return;
    core::remove_folder_tree(profile_save_folder(name));
    std::remove(profile_file_path(name).c_str());
}

std::string format_play_time(double seconds) {
    // Rounding before the split carries properly: 3599.6 gives "01:00:00". Negative times count as
    // 0, and hours do not wrap: 360000 gives "100:00:00".
    const auto total = std::max(0LL, static_cast<long long>(std::nearbyint(seconds)));
    return two_digits(total / 3600) + ":" + two_digits(total / 60 % 60) + ":" +
           two_digits(total % 60);
}

}  // namespace player
