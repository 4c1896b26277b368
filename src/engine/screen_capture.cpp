// Screenshots for the player: the logical screen's picture, without the bars and at its own
// size whatever the window's, saved as PNG under a name made of the date and time.
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/app.h"
#include "engine/batch.h"
#include "engine/internal.h"
#include "engine/render.h"
#include "engine/screen.h"

namespace engine {

namespace {

std::string time_stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

// Claims a new file by creating it, so that a picture taken in the same second, or a file
// that was already there, is never written over. Empty, with the reason, when it cannot.
std::string claim_file_name(const std::string& folder, std::string& reason) {
    const std::string stamp = time_stamp();
    for (int n = 1; n < 1000; ++n) {
        std::string path = folder + stamp + (n == 1 ? "" : "_" + std::to_string(n)) + ".png";
        if (std::FILE* file = std::fopen(path.c_str(), "wbx")) {
            std::fclose(file);
            return path;
        }
        if (errno != EEXIST) {
            reason = "a file cannot be made there: " + std::string(std::strerror(errno));
            return "";
        }
    }
    reason = "every name of this second is taken";
    return "";
}

// SDL's own message, which some of its failures leave empty.
std::string sdl_reason(const char* what) {
    const std::string message = SDL_GetError();
    return message.empty() ? what : std::string(what) + ": " + message;
}

// The letterboxed part of the screen as drawn so far, scaled to the logical size.
SDL_Surface* logical_picture() {
    detail::State& s = detail::state();
    const SDL_Rect area = detail::render().view.area;
    if (!s.renderer || area.w <= 0 || area.h <= 0) return nullptr;
    SDL_Surface* drawn =
        SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!drawn) return nullptr;
    if (SDL_RenderReadPixels(s.renderer, &area, SDL_PIXELFORMAT_ARGB8888, drawn->pixels,
                             drawn->pitch) != 0) {
        SDL_FreeSurface(drawn);
        return nullptr;
    }
    if (area.w == s.logical_w && area.h == s.logical_h) return drawn;
    SDL_Surface* scaled =
        SDL_CreateRGBSurfaceWithFormat(0, s.logical_w, s.logical_h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scaled && SDL_SoftStretchLinear(drawn, nullptr, scaled, nullptr) != 0) {
        SDL_FreeSurface(scaled);
        scaled = nullptr;
    }
    SDL_FreeSurface(drawn);
    return scaled;
}

void save_screenshot() {
    const std::string& folder = detail::state().screenshot_folder;
    if (folder.empty()) return;
    detail::batch_submit();
    SDL_ClearError();
    SDL_Surface* picture = logical_picture();
    std::string path;
    std::string reason;
    if (!picture) {
        reason = sdl_reason("the screen cannot be read");
    } else if (!dir_create(folder)) {
        reason = "the folder cannot be made: " + std::string(std::strerror(errno));
    } else {
        path = claim_file_name(folder, reason);
    }
    bool saved = false;
    if (!path.empty()) {
        saved = IMG_SavePNG(picture, path.c_str()) == 0;
        if (!saved) reason = sdl_reason("the picture cannot be written");
    }
    if (picture) SDL_FreeSurface(picture);
    if (saved) {
        detail::log("Screenshot: " + path);
        return;
    }
    if (!path.empty()) std::remove(path.c_str());
    detail::log("Screenshot: cannot be saved in " + folder + ": " + reason);
}

}  // namespace

namespace detail {

void save_pending_screenshot() {
    if (!state().screenshot_pending) return;
    state().screenshot_pending = false;
    save_screenshot();
}

}  // namespace detail

void set_screenshot_folder(const std::string& folder) {
    detail::state().screenshot_folder = folder;
}

}  // namespace engine
