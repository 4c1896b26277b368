#pragma once
// The one way the game opens a file to read: every file it reads, from the data folder or the
// per-user folder, is outside input. Only a regular file is read (a pipe, a device or a
// folder in its place is refused without waiting on it), and never one larger than the limit
// of its kind, which stands well above any real file of that kind.
#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

// Why the first bytes of a file cannot begin a file of its format, or nothing when they can.
using HeadCheck = std::function<std::optional<std::string>(std::string_view head)>;

// The same reads, with the file's first `head_bytes` (all of a shorter file) put to `check`
// before the rest is read: a file whose start already shows it useless is never read whole.
// The quiet read says nothing to the log, for a worker thread that leaves a file it cannot
// read to the main thread's own read, which says why.
std::optional<std::string> read_file(const std::string& path, FileKind kind, std::size_t head_bytes,
                                     const HeadCheck& check, std::string* reason = nullptr);
std::optional<std::string> read_file_quietly(const std::string& path, FileKind kind,
                                             std::size_t head_bytes, const HeadCheck& check);

// The same checks, for a reader that streams the file: an open stream positioned at the
// start, or nullptr. The caller closes it with std::fclose.
std::FILE* open_file(const std::string& path, FileKind kind, std::string* reason = nullptr);
// The same open without a word to the log, for a worker thread, as read_file_quietly.
std::FILE* open_file_quietly(const std::string& path, FileKind kind);

}  // namespace engine
