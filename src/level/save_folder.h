#pragma once
// Where a scene's files live, and how the player's copies are written: every file of one
// save is staged beside its target and only then renamed over it. A save of several files is
// one unit: once all are staged, a list of them is put in the folder before the first rename
// and taken away after the last, so the next start can finish a save that was cut short
// between renames. A crash therefore leaves the old set or the new one, never a mix, and a
// failed write leaves the old files as they were. The profile file beside the save folder can
// be part of the unit, so that the chapter it has reached never runs ahead of the scene.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/notices.h"

namespace level {

// The data folder's "levels/", the scenes' initial state.
std::string data_levels_folder();
// The active profile's "Players/<name>-data/" in the per-user folder; nothing while no
// profile is active.
std::optional<std::string> save_folder();

// A name read from a level file or close-up list may become part of a file name only when
// it holds printable ASCII, no path separator and no "..".
bool usable_in_file_name(std::string_view name);

struct SaveFile {
    std::string path;
    std::string contents;
    core::SavedFile kind = core::SavedFile::progress;  // whose failure a failed write is
};

// Replaces all the files, or none when one of them cannot be written in full (a failed
// rename at the very end can still leave the earlier ones replaced). The files lie in the
// folder of the first, but for the profile file beside that folder when it is a save folder.
// The first failure of its kind goes to the log and to the player; the game goes on either way.
bool write_save_files(const std::vector<SaveFile>& files);
// Creates the folder (one level) when it is missing; false when it is not there afterwards.
bool ensure_folder(const std::string& folder);
// Finishes a save that was cut short after its files were all staged, then deletes what
// any other interrupted save left in the folder, and of the profile file beside it: staged
// and temporary files.
void remove_stray_temporaries(const std::string& folder);
// The same for the save folder of every profile in "Players/", as the program starts.
void finish_interrupted_saves();

// Writes one staged file completely or reports failure. Tests put a failing one in place to
// see that a write broken off half way changes nothing; nullptr restores the real one.
using StageWriter = bool (*)(const std::string& path, const std::string& contents);
void set_stage_writer(StageWriter writer);
// For tests: the next save stops after this many of its steps (each staged file, the list,
// each rename, the list's removal), as if the program had been killed there; -1 lets saves
// run to their end.
void stop_next_save_after(int steps);
// Whether the last save was stopped that way; nothing else is then written either.
bool save_cut_short();

}  // namespace level
