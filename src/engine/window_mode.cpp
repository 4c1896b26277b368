// The window on the desktop: switching to full screen and back while the game runs, the keys
// that do it, and the window's icon.
#include <SDL_image.h>

#include "engine/app.h"
#include "engine/batch.h"
#include "engine/input.h"
#include "engine/internal.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "engine/texture.h"
#include "engine/texture_gpu.h"

namespace engine {

namespace detail {

namespace {

std::string size_text(int w, int h) {
    return std::to_string(w) + " x " + std::to_string(h);
}

// The headless screen is a surface with its own software renderer: a new size needs both
// made again. Render targets keep their pictures through it.
bool resize_offscreen(int w, int h) {
    State& s = state();
    keep_target_pictures();
    close_screen();
    s.headless_options.window_width = w;
    s.headless_options.window_height = h;
    return open_screen();
}

bool switch_window(bool on) {
    State& s = state();
    if (on) SDL_GetWindowSize(s.window, &s.windowed_w, &s.windowed_h);
    if (SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log(std::string("Screen: cannot switch the screen mode: ") + SDL_GetError());
        return false;
    }
    if (!on) {
        SDL_SetWindowSize(s.window, s.windowed_w, s.windowed_h);
        SDL_SetWindowPosition(s.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    return true;
}

// The pointer stays where it is on the desktop; the game sees it through the new mapping.
void follow_pointer() {
    if (state().headless) return;
    int wx = 0;
    int wy = 0;
    SDL_GetMouseState(&wx, &wy);
    inject_mouse_window(wx, wy);
}

}  // namespace

bool handle_desktop_key(int code, bool alt_down) {
    State& s = state();
    if (code == KEY_F11 || (code == KEY_ENTER && alt_down)) {
        bool was = s.screen.full_screen;
        set_full_screen(!was);
        if (s.screen.full_screen != was && s.screen_mode_listener) {
            s.screen_mode_listener(s.screen.full_screen);
        }
        return true;
    }
    if (code == KEY_F12) {
        s.screenshot_pending = true;
        return true;
    }
    return false;
}

void apply_window_icon() {
    State& s = state();
    if (!s.window || s.icon_path.empty()) return;
    if (!file_exists(s.icon_path)) {
        log("Screen: no window icon at " + s.icon_path);
        return;
    }
    // Through the texture loader, which checks the picture's size before decoding it.
    Texture* icon = texture_load(s.icon_path);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels.data(), icon->width, icon->height, 32,
                                           icon->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        SDL_SetWindowIcon(s.window, surface);
        SDL_FreeSurface(surface);
    }
    texture_delete(icon);
}

}  // namespace detail

void set_full_screen(bool on) {
    detail::State& s = detail::state();
    if (!s.renderer) {
        s.screen.full_screen = on;
        return;
    }
    if (on == s.screen.full_screen) return;
    detail::batch_submit();
    bool switched = false;
    if (s.headless) {
        const headless::Options& options = s.headless_options;
        if (on) {
            s.windowed_w = options.window_width;
            s.windowed_h = options.window_height;
        }
        switched = on ? detail::resize_offscreen(options.desktop_width, options.desktop_height)
                      : detail::resize_offscreen(s.windowed_w, s.windowed_h);
    } else {
        switched = detail::switch_window(on);
    }
    if (!switched) return;
    s.screen.full_screen = on;
    detail::refresh_view();
    detail::follow_pointer();
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(s.renderer, &w, &h);
    detail::log(std::string("Screen: switched to ") + (on ? "full screen" : "the window") + ", " +
                detail::size_text(w, h));
}

bool full_screen() {
    return detail::state().screen.full_screen;
}

void set_screen_mode_listener(void (*listener)(bool full_screen)) {
    detail::state().screen_mode_listener = listener;
}

void set_window_icon(const std::string& png_path) {
    detail::state().icon_path = png_path;
    detail::apply_window_icon();
}

}  // namespace engine
