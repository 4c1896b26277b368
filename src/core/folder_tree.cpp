#include "core/folder_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace core {

namespace {

constexpr int open_folder_flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The entries of an open folder; closes the descriptor.
std::vector<std::string> entry_names(int folder_fd) {
    std::vector<std::string> names;
    DIR* folder = fdopendir(folder_fd);
    if (folder == nullptr) {
        close(folder_fd);
        return names;
    }
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(folder);
    return names;
}

bool remove_entry(int parent_fd, const std::string& name);

// Every step goes through descriptors opened without following links, so a link swapped in
// while the folder is being emptied still cannot lead the removal out of it.
bool remove_contents(int parent_fd, const std::string& folder) {
    const int folder_fd = openat(parent_fd, folder.c_str(), open_folder_flags);
    if (folder_fd < 0) return false;
    const int names_fd = dup(folder_fd);
    bool removed = names_fd >= 0;
    if (removed) {
        for (const std::string& name : entry_names(names_fd))
            removed = remove_entry(folder_fd, name) && removed;
    }
    close(folder_fd);
    return removed;
}

bool remove_entry(int parent_fd, const std::string& name) {
    struct stat status {};
    if (fstatat(parent_fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    if (!S_ISDIR(status.st_mode)) return unlinkat(parent_fd, name.c_str(), 0) == 0;
    const bool emptied = remove_contents(parent_fd, name);
    return unlinkat(parent_fd, name.c_str(), AT_REMOVEDIR) == 0 && emptied;
}

}  // namespace

bool remove_folder_tree(const std::string& folder) {
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return remove_entry(AT_FDCWD, path);
}

}  // namespace core
