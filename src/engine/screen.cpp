// Opening and closing the screen: the window with its renderer, or the headless backend's
// offscreen surface with a software renderer; caption, cursor and screen settings.
#include "engine/screen.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/batch.h"
#include "engine/internal.h"
#include "engine/render.h"

namespace engine {

namespace detail {

namespace {

std::string size_text(int w, int h) {
    return std::to_string(w) + " x " + std::to_string(h);
}

bool open_offscreen() {
    State& s = state();
    const headless::Options& options = s.headless_options;
    if (s.offscreen) SDL_FreeSurface(s.offscreen);
    s.offscreen = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, options.window_width),
                                                 std::max(1, options.window_height), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
    if (s.offscreen) s.renderer = SDL_CreateSoftwareRenderer(s.offscreen);
    if (!s.renderer) {
        s.error = std::string("Cannot create the offscreen screen: ") + SDL_GetError();
        return false;
    }
    log("Screen: offscreen " + size_text(s.offscreen->w, s.offscreen->h) + ", software renderer");
    return true;
}

SDL_Renderer* create_software_renderer(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
    // Without vertical sync of its own, SDL paces its presents to the display.
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    return SDL_CreateRenderer(window, -1, flags);
}

// The name the OpenGL driver gives itself, empty when the renderer does not draw through
// OpenGL. The renderer has made its context current.
std::string opengl_driver(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return {};
    if (std::string(info.name).find("opengl") == std::string::npos) return {};
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = get_string ? get_string(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Drivers that rasterise on the CPU: OpenGL through them costs several cores for what the
// game's own software screen draws on a fraction of one.
bool draws_on_the_cpu(std::string driver) {
    for (char& c : driver)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* rasteriser :
         {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"}) {
        if (driver.find(rasteriser) != std::string::npos) return true;
    }
    return false;
}

// The window's renderer, and why it is that one, for the log.
SDL_Renderer* create_renderer(SDL_Window* window, bool vsync, std::string& why) {
    // A player who asks for the software renderer gets the window's pixels sent to the display
    // as they are, not through an OpenGL texture: that would bring back the very driver the
    // software screen stands in for.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    why = driver ? std::string("as SDL_RENDER_DRIVER asks") : "the default";
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (renderer) {
        const std::string opengl = opengl_driver(renderer);
        if (driver || !draws_on_the_cpu(opengl)) return renderer;
        SDL_DestroyRenderer(renderer);
        why = "its OpenGL driver, " + opengl + ", draws on the CPU";
    } else {
        log(std::string("Screen: no accelerated renderer (") + SDL_GetError() +
            "), using the software renderer");
        why = "no other renderer opened";
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return create_software_renderer(window, vsync);
}

bool fail_window(const std::string& what) {
    State& s = state();
    s.error = what + ": " + SDL_GetError();
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}

bool open_window() {
    State& s = state();
    // Sharp on a high-density display: the renderer draws in the display's own pixels.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        s.error = std::string("Cannot open the game's window, no display is available: ") +
                  SDL_GetError();
        return false;
    }
    ScreenOptions& options = s.screen;
    int w = options.width;
    int h = options.height;
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    s.windowed_w = options.full_screen ? s.logical_w : w;
    s.windowed_h = options.full_screen ? s.logical_h : h;
    if (options.full_screen) {
        // The desktop's own mode: nothing to switch.
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
            w = desktop.w;
            h = desktop.h;
        }
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    s.window = SDL_CreateWindow(s.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                w, h, flags);
    if (!s.window) return fail_window("Cannot open the game's window");
    SDL_SetWindowMinimumSize(s.window, 320, 240);
    apply_window_icon();
    std::string why;
    s.renderer = create_renderer(s.window, options.vsync, why);
    if (!s.renderer) return fail_window("Cannot create a renderer for the window");
    SDL_RendererInfo info;
    SDL_GetRendererInfo(s.renderer, &info);
    // Vertical sync as the renderer gives it; the main loop paces the frames without it.
    options.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(s.window);
    s.refresh_rate =
        SDL_GetCurrentDisplayMode(std::max(0, display), &mode) == 0 && mode.refresh_rate > 0
            ? mode.refresh_rate
            : default_refresh_rate;
    log("Screen: " + size_text(w, h) + (options.full_screen ? " full screen" : " window") +
        (options.vsync ? ", vertical sync" : ", no vertical sync") + ", " +
        std::to_string(s.refresh_rate) + " Hz, renderer " + info.name +
        ((info.flags & SDL_RENDERER_SOFTWARE) ? " (software, " : " (accelerated, ") + why + ")");
    return true;
}

}  // namespace

bool open_screen() {
    State& s = state();
    s.error.clear();
    if (!(s.headless ? open_offscreen() : open_window())) return false;
    Render& r = render();
    ++r.generation;
    SDL_RendererInfo info;
    SDL_GetRendererInfo(s.renderer, &info);
    r.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    r.target = nullptr;
    r.clips.clear();
    refresh_view();
    apply_caption();
    if (!s.headless) SDL_ShowCursor(r.cursor_shown ? SDL_ENABLE : SDL_DISABLE);
    return true;
}

void close_screen() {
    State& s = state();
    batch_discard();
    Render& r = render();
    r.target = nullptr;
    r.clips.clear();
    // Destroying the renderer frees every texture made for it.
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    s.renderer = nullptr;
    if (s.window) {
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The headless surface stays: it holds the last frame for screenshots and pixel reads.
}

void apply_caption() {
    State& s = state();
    if (s.window) SDL_SetWindowTitle(s.window, s.caption.c_str());
}

}  // namespace detail

void set_screen_options(int width, int height, int refresh, bool full_screen, bool vsync) {
    detail::state().screen = {width, height, refresh, full_screen, vsync};
}

void set_logical_size(int width, int height) {
    detail::State& s = detail::state();
    detail::batch_submit();
    s.logical_w = std::max(1, width);
    s.logical_h = std::max(1, height);
    detail::refresh_view();
}

int logical_width() {
    return detail::state().logical_w;
}
int logical_height() {
    return detail::state().logical_h;
}

void set_caption(const std::string& caption) {
    detail::state().caption = caption;
    detail::apply_caption();
}

void show_system_cursor(bool shown) {
    detail::render().cursor_shown = shown;
    if (detail::state().window) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace engine
