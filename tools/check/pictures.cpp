#include "pictures.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/file_read.h"
#include "engine/texture_decode.h"
#include "resources/file_list.h"
#include "scenes.h"

namespace check {

namespace {

// The picture sets the image library loads: "images/" and the folders right inside it.
std::vector<std::string> picture_folders(const std::string& data_folder) {
    std::vector<std::string> folders = {"images/"};
    std::error_code error;
    for (std::filesystem::directory_iterator it(data_folder + "images/", error), end;
         !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_directory(ignored))
            folders.push_back("images/" + it->path().filename().string() + "/");
    }
    std::sort(folders.begin() + 1, folders.end());
    return folders;
}

// The trail is built from the picture "trail" of the shared set or a scene's set.
bool holds_trail(const std::string& folder, const std::string& file_name) {
    bool scene_set = folder == "images/";
    for (int scene = 1; scene <= kSceneCount; ++scene)
        scene_set = scene_set || folder == "images/" + scene_name(scene) + "/";
    return scene_set &&
           resources::CompareNamesNoCase(resources::StripExtension(file_name), "trail") == 0;
}

// The trail follows every pixel whose red byte is not 0; alpha and the other colours do
// not count.
bool has_marked_pixel(const engine::detail::DecodedPicture& picture) {
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
        if (picture.rgba[i] != 0) return true;
    }
    return false;
}

// What keeps the game from showing the picture as drawn, if anything, found by the game's
// own reading and decoding: the start of the file first, so that a file that is no picture
// or claims too large a one is never read whole.
std::optional<std::string> picture_problem(const std::string& path, bool trail) {
    std::string reason;
    std::optional<std::string> bytes =
        engine::read_file(path, engine::FileKind::picture, engine::detail::picture_head_bytes,
                          engine::detail::picture_head_problem, &reason);
    if (!bytes) return reason;
    std::optional<engine::detail::DecodedPicture> picture =
        engine::detail::decode_picture(*bytes, reason);
    if (!picture) return reason;
    if (trail && !has_marked_pixel(*picture)) {
        return "marks no pixel of the trail (every red byte is 0)";
    }
    return std::nullopt;
}

}  // namespace

int check_pictures(Findings& findings) {
    int checked = 0;
    for (const std::string& folder : picture_folders(findings.folder())) {
        const resources::TF_list files = resources::ListFiles(findings.folder() + folder + "*.*");
        for (int i = 0; i < files.count; ++i) {
            const std::string path = folder + files.names[i];
            if (auto problem =
                    picture_problem(findings.folder() + path, holds_trail(folder, files.names[i])))
                findings.add(path, 0, *problem);
        }
        checked += files.count;
    }
    return checked;
}

}  // namespace check
