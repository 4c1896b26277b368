// What the headless backend's offscreen window, or a driven window, shows.
#include <SDL_image.h>

#include "engine/batch.h"
#include "engine/headless.h"
#include "engine/internal.h"
#include "engine/render.h"

namespace engine::headless {

namespace {

// The offscreen surface with everything drawn so far on it; in a driven window on SDL's
// software renderer, the window's own surface, as the last frame left it.
SDL_Surface* finished_surface() {
    detail::State& s = detail::state();
    if (s.driven && s.window && detail::render().software) return SDL_GetWindowSurface(s.window);
    if (!s.headless || !s.offscreen) return nullptr;
    if (s.renderer) {
        detail::batch_submit();
        SDL_RenderFlush(s.renderer);
    }
    return s.offscreen;
}

}  // namespace

bool screenshot(const std::string& png_path) {
    SDL_Surface* surface = finished_surface();
    return surface && IMG_SavePNG(surface, png_path.c_str()) == 0;
}

std::uint32_t pixel(int x, int y) {
    SDL_Surface* surface = finished_surface();
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                      static_cast<std::size_t>(y) * surface->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];  // the surface is ARGB8888
}

int window_width() {
    return detail::state().headless_options.window_width;
}
int window_height() {
    return detail::state().headless_options.window_height;
}
std::string caption() {
    return detail::state().caption;
}
bool system_cursor_shown() {
    return detail::render().cursor_shown;
}

}  // namespace engine::headless
