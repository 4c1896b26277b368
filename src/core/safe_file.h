#pragma once
// Whole-file reads and writes for the game's data and per-user files.
#include <optional>
#include <string>
#include <string_view>

#include "engine/file_read.h"

namespace core {

// The file's bytes, or nothing when it cannot be opened or read, is not a regular file or is
// larger than files of its kind may be (see engine::read_file).
// *reason, when given, says why it gave nothing.
std::optional<std::string> read_whole_file(const std::string& path,
                                           engine::FileKind kind = engine::FileKind::user_file,
                                           std::string* reason = nullptr);

// Replaces the file at path with contents so that a crash or power loss leaves either the
// old file or the new one, never a torn one: the bytes go to a temporary file in the same
// folder, reach the disk, and the temporary is renamed over the target. False on any
// failure, with the old file untouched and no temporary left behind.
bool write_file_atomically(const std::string& path, const std::string& contents);

// The path with the suffix added to its file name. A file name that would grow past the 255
// bytes a file system allows is cut short first and ends in a hash of the whole name, so
// that two long names still give two names.
std::string path_with_suffix(const std::string& path, std::string_view suffix);

// Whether a file name is one of the temporary files write_file_atomically makes.
bool is_temporary_file_name(std::string_view name);
// Deletes the temporary files a write cut short left in the folder (not in folders below).
void remove_temporary_files(const std::string& folder);

// For tests: the next write_file_atomically stops once its temporary file is on disk, before
// the rename, as if the program had been killed there; the temporary stays behind and the
// call returns false.
void break_next_write_before_rename();

}  // namespace core
