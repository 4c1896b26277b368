// The list of an interrupted save on any bytes: the save is finished from what it staged,
// and nothing is moved or made outside the profile's files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "fuzz_folder.h"
#include "level/save_folder.h"
#include "player/profile.h"

namespace {

// Every path under the folder, relative to it.
std::set<std::string> paths_under(const std::string& folder) {
    std::set<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        paths.insert(entry.path().string().substr(folder.size()));
    return paths;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string save_folder = fuzz::save_folder();
    const std::string profile = player::profile_file_path("Fuzz");
    fuzz::write_input(save_folder + "scene1.cfg.new", nullptr, 0);
    fuzz::write_input(profile + ".new", nullptr, 0);
    fuzz::write_input(save_folder + "saving.list", data, size);
    level::remove_stray_temporaries(save_folder);
    // At most the two staged files moved into place; the list and whatever stayed staged gone.
    const std::set<std::string> allowed = {"levels", "Players", "Players/Fuzz-data",
                                           "Players/Fuzz.cfg", "Players/Fuzz-data/scene1.cfg"};
    for (const std::string& path : paths_under(fuzz::folder())) {
        if (!allowed.contains(path)) std::abort();
    }
    std::filesystem::remove(profile);
    std::filesystem::remove(save_folder + "scene1.cfg");
    return 0;
}
