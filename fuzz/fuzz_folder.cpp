/*
 * Builds a temporary folder tree, points the game's folder and profile globals at it, and writes
 * fuzz inputs to files, aborting when either fails.
 */
#include "fuzz_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/paths.h"
#include "player/profile.h"
#include "player/profile_name.h"

namespace fuzz {

const std::string& folder() {
    static const std::string made = [] {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/fuzz-XXXXXX";
        // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        const std::string path = pattern + "/";
        core::user_folder = path;
        core::data_folder = path;
        player::profile_name = "Fuzz";
        std::filesystem::create_directories(path + "levels");
        std::filesystem::create_directories(player::profile_save_folder("Fuzz"));
        return path;
    }();
    return made;
}

std::string save_folder() {
    // Called for its side effect: the user folder must be set before the save path is asked for.
    folder();
    return player::profile_save_folder("Fuzz");
}

void write_input(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    // Empty input may come with a null pointer, so fwrite is skipped and the file stays empty.
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}

}  // namespace fuzz
