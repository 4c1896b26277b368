/*
 * Opens files through one gate that checks type and size on the open descriptor, then either reads
 * the whole content into a string or wraps the descriptor in a stdio stream. The helpers hand
 * failures back as text in a `why` string; the public functions that are not quiet pass that text
 * to refuse, which logs it and copies it to the caller. The descriptor is closed on each failure
 * path. After a successful whole read it is closed here too, while a stream keeps it until the
 * caller's fclose.
 */
#include "engine/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "engine/internal.h"

namespace engine {

namespace {

constexpr std::size_t MiB = std::size_t{1} << 20;
// refuse compares a reason's text with this one to keep plain absence out of the log, so ENOENT
// must go on giving exactly this wording.
constexpr const char* missing = "is missing";

// An open descriptor on a regular file within the limit, or -1 with the reason.
int open_checked(const std::string& path, FileKind kind, std::string& reason) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer that never comes; the
    // type is then checked on the descriptor itself, so nothing can be swapped in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        reason =
            errno == ENOENT ? missing : std::string("cannot be opened: ") + std::strerror(errno);
        return -1;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        // The message is built before the close, which may itself change errno.
        reason = std::string("cannot be examined: ") + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        reason = S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file";
        return -1;
    }
    // A size equal to the limit passes: a user_file of 4194304 bytes is accepted, one of 4194305
    // is refused. The cast makes both sides unsigned.
    if (static_cast<std::uint64_t>(info.st_size) > file_size_limit(kind)) {
        ::close(fd);
        reason = "is " + std::to_string(info.st_size) + " bytes, over the limit of " +
                 std::to_string(file_size_limit(kind));
        return -1;
    }
    // Reads of a regular file never block; the flag only mattered for the open.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Reasons are worded to follow the quoted path in a sentence, as in: File: "a.txt" is a folder,
// not a file; not read. A new reason should keep that form.
void refuse(const std::string& path, const std::string& why, std::string* reason) {
    if (why != missing) detail::log("File: \"" + path + "\" " + why + "; not read");
    if (reason) *reason = why;
}

// The check's verdict on the first head_bytes of the open file, which stays at its start.
std::optional<std::string> head_problem(int fd, std::size_t head_bytes, const HeadCheck& check) {
    std::string head(head_bytes, '\0');
    std::size_t got = 0;
    while (got < head_bytes) {
        // pread leaves the descriptor's own offset alone, so the read loop that follows still
        // begins at byte 0. With plain read, the head would be absent from the returned contents.
        // A short read is continued at `got`.
        const ssize_t n = ::pread(fd, head.data() + got, head_bytes - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::string("cannot be read: ") + std::strerror(errno);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // A file shorter than head_bytes gives the check just the bytes it has, without the zero
    // padding.
    head.resize(got);
    return check(head);
}

// The file's bytes, or nothing with the reason in `why`.
std::optional<std::string> read_checked(const std::string& path, FileKind kind, std::string& why,
                                        std::size_t head_bytes = 0, const HeadCheck& check = {}) {
    const int fd = open_checked(path, kind, why);
    if (fd < 0) return std::nullopt;
    if (check) {
        if (std::optional<std::string> problem = head_problem(fd, head_bytes, check)) {
            ::close(fd);
            why = *problem;
            return std::nullopt;
        }
    }
    // The file may grow after the check; the limit holds for what is read, too.
    const std::size_t limit = file_size_limit(kind);
    std::string contents;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal arrived before any byte was read; nothing is lost by trying again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            why = std::string("cannot be read: ") + std::strerror(errno);
            break;
        }
        if (got == 0) break;
        // Tested before the append, so `contents` never exceeds the limit. With full buffers, a 4
        // MiB limit is reached after 64 chunks of 65536 bytes, and one more byte ends the read.
        if (contents.size() + static_cast<std::size_t>(got) > limit) {
            why = "grew over the limit of " + std::to_string(limit) + " bytes";
            break;
        }
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    // `why` doubles as the loop's failure flag, so it must be empty on entry; the callers here
    // each pass a fresh string. An empty file leaves it empty and yields an empty string, not
    // nullopt.
    if (!why.empty()) return std::nullopt;
    return contents;
}

}  // namespace

std::size_t file_size_limit(FileKind kind) {
    switch (kind) {
        case FileKind::user_file:
            return 4 * MiB;
        case FileKind::text_table:
            return 16 * MiB;
        case FileKind::level_data:
            return 16 * MiB;
        case FileKind::glyph_table:
            return 16 * MiB;
        case FileKind::picture:
            return 256 * MiB;
        case FileKind::sound:
            return 512 * MiB;
        case FileKind::script:
            return 64 * MiB;
    }
    // Reached just for a value outside the enumerators, where a limit of 0 lets nothing but an
    // empty file through. The switch has no default, so compilers that warn about unhandled
    // enumerators can point out a new kind.
    return 0;
}

std::optional<std::string> read_file(const std::string& path, FileKind kind, std::string* reason) {
    std::string why;
    std::optional<std::string> contents = read_checked(path, kind, why);
    if (!contents) refuse(path, why, reason);
    return contents;
}

std::optional<std::string> read_file(const std::string& path, FileKind kind, std::size_t head_bytes,
                                     const HeadCheck& check, std::string* reason) {
    std::string why;
    std::optional<std::string> contents = read_checked(path, kind, why, head_bytes, check);
    if (!contents) refuse(path, why, reason);
    return contents;
}

std::optional<std::string> read_file_quietly(const std::string& path, FileKind kind,
                                             std::size_t head_bytes, const HeadCheck& check) {
    std::string why;
    return read_checked(path, kind, why, head_bytes, check);
}

namespace {

std::FILE* open_stream(const std::string& path, FileKind kind, std::string& why) {
    const int fd = open_checked(path, kind, why);
    if (fd < 0) return nullptr;
    // On success the stream owns the descriptor and fclose closes it. On failure the descriptor
    // still belongs to this function, hence the close below.
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
        why = "cannot be opened as a stream";
    }
    return file;
}

}  // namespace

std::FILE* open_file(const std::string& path, FileKind kind, std::string* reason) {
    std::string why;
    std::FILE* file = open_stream(path, kind, why);
    if (file == nullptr) refuse(path, why, reason);
    return file;
}

std::FILE* open_file_quietly(const std::string& path, FileKind kind) {
    std::string why;
    return open_stream(path, kind, why);
}

}  // namespace engine
