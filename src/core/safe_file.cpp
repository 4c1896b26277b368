#include "core/safe_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace core {

namespace {

bool break_before_rename = false;
constexpr std::string_view temporary_marker = ".tmp";
constexpr size_t longest_file_name = 255;  // bytes, on every file system the game runs on

std::string folder_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

bool write_all(int fd, const std::string& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        ssize_t written = write(fd, contents.data() + done, contents.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

// Without this the rename itself could be lost to a power cut. A failure here leaves the
// new file in place, so it is not reported.
void sync_folder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// FNV-1a, as sixteen hexadecimal digits.
std::string hash_text(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

}  // namespace

std::optional<std::string> read_whole_file(const std::string& path, engine::FileKind kind,
                                           std::string* reason) {
    return engine::read_file(path, kind, reason);
}

std::string path_with_suffix(const std::string& path, std::string_view suffix) {
    const size_t slash = path.find_last_of('/');
    const size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    const std::string_view name = std::string_view(path).substr(name_start);
    if (name.size() + suffix.size() <= longest_file_name) return path + std::string(suffix);
    const std::string hash = "~" + hash_text(name);
    const size_t kept = longest_file_name - suffix.size() - hash.size();
    return path.substr(0, name_start) + std::string(name.substr(0, kept)) + hash +
           std::string(suffix);
}

bool write_file_atomically(const std::string& path, const std::string& contents) {
    // The process id keeps two running copies of the game off each other's temporary file;
    // one left by a crashed run is simply overwritten. No link is followed out of the folder.
    const std::string temporary =
        path_with_suffix(path, std::string(temporary_marker) + std::to_string(getpid()));
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool on_disk = write_all(fd, contents) && fsync(fd) == 0;
    on_disk = close(fd) == 0 && on_disk;
    if (on_disk && break_before_rename) {
        break_before_rename = false;
        return false;
    }
    if (!on_disk || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    sync_folder(folder_of(path));
    return true;
}

// ".tmp" and the writer's process number end the name.
bool is_temporary_file_name(std::string_view name) {
    const size_t marker = name.rfind(temporary_marker);
    if (marker == std::string_view::npos) return false;
    const std::string_view digits = name.substr(marker + temporary_marker.size());
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

void remove_temporary_files(const std::string& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return;
    for (const std::filesystem::directory_entry& entry : entries) {
        if (is_temporary_file_name(entry.path().filename().string()) &&
            !entry.is_directory(error)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

void break_next_write_before_rename() {
    break_before_rename = true;
}

}  // namespace core
