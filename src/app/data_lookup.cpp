#include "app/data_lookup.h"

#include <filesystem>

#include "core/required_data.h"
#include "engine/app.h"

#ifndef QUILLMOOR_INSTALLED_DATA
#define QUILLMOOR_INSTALLED_DATA "../share/quillmoor/data"
#endif

namespace app {

namespace {

namespace fs = std::filesystem;

// The files read before the first frame: without them the game cannot even show its menus.
const char* const required_files[] = {
    "text/strings.cfg", "text/inventory.cfg", "text/credits.cfg",
    "text/list.cfg",    "text/spark.cfg",     "fonts/font1.zfi",
    "fonts/font2.zfi",  "fonts/font3.zfi",    "fonts/font4.zfi",
};

std::string folder_text(const fs::path& path) {
    std::string text = path.lexically_normal().string();
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

// Empty when the path is what is wanted there, else what stands in its place.
std::string fault_of(const std::string& path, fs::file_type wanted) {
    std::error_code failed;
    const fs::file_type found = fs::status(path, failed).type();
    if (found == wanted) return "";
    if (found == fs::file_type::not_found) return " (missing)";
    if (found == fs::file_type::none) return " (cannot be examined: " + failed.message() + ")";
    if (wanted == fs::file_type::directory) return " (not a folder)";
    if (found == fs::file_type::directory) return " (a folder, not a file)";
    return " (not a regular file)";
}

// Empty when the place holds every required file, else what it lacks.
std::string lack_of(const std::string& place) {
    // Without its final '/', so that a file in the folder's place is seen as that.
    const std::string folder = place.substr(0, place.size() - 1);
    if (std::string fault = fault_of(folder, fs::file_type::directory); !fault.empty())
        return place + fault;
    for (const char* file : required_files) {
        const std::string path = place + file;
        if (std::string fault = fault_of(path, fs::file_type::regular); !fault.empty())
            return path + fault;
    }
    return "";
}

}  // namespace

std::vector<std::string> data_folder_places(const std::string& chosen,
                                            const std::string& program_dir) {
    std::vector<std::string> places;
    if (!chosen.empty()) places.push_back(folder_text(chosen));
    places.push_back(folder_text(fs::path(program_dir) / "data"));
    places.push_back(folder_text(fs::path(program_dir) / QUILLMOOR_INSTALLED_DATA));
    return places;
}

std::string find_data_folder(const std::string& chosen, const std::string& program_dir) {
    std::string tried;
    for (const std::string& place : data_folder_places(chosen, program_dir)) {
        const std::string lack = lack_of(place);
        if (lack.empty()) {
            engine::log_line("Data: " + place);
            return place;
        }
        engine::log_line("Data: not in " + lack);
        tried += (tried.empty() ? "" : ", ") + lack;
    }
    throw core::RequiredDataError("No data folder holds the game's files; tried " + tried);
}

}  // namespace app
