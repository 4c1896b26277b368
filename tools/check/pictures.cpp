#include "pictures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/file_read.h"
#include "engine/image_header.h"
#include "engine/texture.h"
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
bool has_marked_pixel(SDL_Surface* picture) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    bool marked = false;
    for (int y = 0; y < rgba->h && !marked; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w && !marked; ++x)
            marked = row[x * 4] != 0;
    }
    SDL_FreeSurface(rgba);
    return marked;
}

// What keeps the game from showing the picture as drawn, if anything. The header is read
// first, as the game's loader does, so an oversized picture is never decoded.
std::optional<std::string> picture_problem(const std::string& path, bool trail) {
    std::string reason;
    std::optional<std::string> bytes = engine::read_file(path, engine::FileKind::picture, &reason);
    if (!bytes) return reason;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    auto header = engine::detail::read_image_header(data, bytes->size());
    if (!header) return "is neither a PNG nor a JPEG picture";
    const std::uint32_t largest = engine::max_texture_side;
    if (header->width == 0 || header->height == 0 || header->width > largest ||
        header->height > largest) {
        return "claims " + std::to_string(header->width) + " x " + std::to_string(header->height) +
               " pixels; the game loads 1 to " + std::to_string(largest) + " a side";
    }
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(bytes->size()));
    SDL_Surface* picture = header->format == engine::detail::ImageFormat::png
                               ? IMG_LoadPNG_RW(stream)
                               : IMG_LoadJPG_RW(stream);
    SDL_RWclose(stream);
    if (!picture) return std::string("does not decode: ") + IMG_GetError();
    const bool unmarked = trail && !has_marked_pixel(picture);
    SDL_FreeSurface(picture);
    if (unmarked) return "marks no pixel of the trail (every red byte is 0)";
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
