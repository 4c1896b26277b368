#pragma once
// The active player's profile: the chapter reached, the one-time notes already shown and the
// time played, kept in "Players/<name>.cfg" beside the save folder "Players/<name>-data/".
// The note "drain" and the play time live with the frame loop (player::drain_shown,
// player::play_time) and are loaded and saved here with the rest.
#include <string>
#include <string_view>

namespace player {

// The story's chapters; a profile has reached one of them.
constexpr int chapter_count = 12;
// The longest play time a profile keeps: the seconds are written as a whole number, and up
// to here a double holds every whole second exactly.
constexpr double longest_play_time = 9007199254740992.0;  // 2^53

extern int reached_chapter;  // 1-based; the file keeps its low 8 bits
extern bool hzoom_shown;
extern bool hint1_shown;
extern bool hint2_shown;
extern bool hint3_shown;
extern bool hint4_shown;
extern bool hint5_shown;
extern bool hint6_shown;
extern bool drain_shown;  // the warning note has been shown to this profile
extern double play_time;  // seconds played with this profile; the frame loop counts it

// Counters of the current run that decide when the notes "hint1" (seconds without a click)
// and "hint6" (wrong uses of an item) appear; a new profile starts them again.
extern float idle_time;
extern int wrong_uses;

// Paths in the per-user folder; only for plain names (see plain_profile_name).
std::string profile_file_path(const std::string& name);
std::string profile_save_folder(const std::string& name);

// The values of a new profile.
void reset_profile();
// The active profile's values as its file holds them.
std::string profile_file_text();
// Writes the active profile's file, then creates its save folder when missing. False when
// there is no active profile or the file could not be written; the old file then stays
// whole, and the log and a notice say so, once.
bool save_profile();
// Reads the active profile's file. A missing file (or no active profile) only sets the
// chapter to 1; a damaged one is replaced by a new profile's file. A chapter outside 1 to
// chapter_count or a play time outside 0 to longest_play_time is brought into range, and
// the log says so.
void load_profile();
// The same reading of a profile file's contents, for tests of odd files; false when the
// file is damaged, with the values untouched.
bool read_profile_text(std::string_view contents);
// Removes the save folder with everything in it, then the profile file. Links inside the
// folder are removed, never followed.
void delete_profile(const std::string& name);

// Hours, minutes and seconds, each with at least two digits: 3725 gives "01:02:05".
std::string format_play_time(double seconds);

}  // namespace player
