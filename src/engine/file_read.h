#pragma once
// The one way the game opens a file to read: every file it reads, from the data folder or the
// per-user folder, is outside input. Only a regular file is read (a pipe, a device or a
// folder in its place is refused without waiting on it), and never one larger than the limit
// of its kind, which stands well above any real file of that kind.
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

namespace engine {

enum class FileKind {
    user_file,    // options, profiles, saved scenes and close-up lists
    text_table,   // the data folder's text tables
    level_data,   // level files and close-up lists of the data folder
    glyph_table,  // ".zfi" font tables
    picture,
    sound,   // effects and streamed music
    script,  // the headless player's input script
};

std::size_t file_size_limit(FileKind kind);

// The file's bytes; nothing when it is missing, not a regular file, over the limit of its
// kind or unreadable. A refusal for another reason than absence goes to the log; *reason,
// when given, says why in every case.
std::optional<std::string> read_file(const std::string& path, FileKind kind,
                                     std::string* reason = nullptr);

// The same read without a word to the log, for a worker thread that leaves a file it cannot
// read to the main thread's own read, which says why.
std::optional<std::string> read_file_quietly(const std::string& path, FileKind kind);

// The same checks, for a reader that streams the file: an open stream positioned at the
// start, or nullptr. The caller closes it with std::fclose.
std::FILE* open_file(const std::string& path, FileKind kind, std::string* reason = nullptr);
// The same open without a word to the log, for a worker thread, as read_file_quietly.
std::FILE* open_file_quietly(const std::string& path, FileKind kind);

}  // namespace engine
