/*
 * Finds out whether SDL's renderer runs on a CPU OpenGL driver, by asking the driver for its
 * GL_RENDERER string and searching that for known rasteriser names.
 */
#include "engine/gl_driver.h"

#include <SDL_opengl.h>

#include <array>
#include <cstring>

namespace engine::detail {

bool names_software_gl(std::string_view gl_renderer) {
    static constexpr std::array<std::string_view, 4> rasterisers = {"llvmpipe", "softpipe",
                                                                    "Software Rasterizer", "SWR"};
    for (std::string_view name : rasterisers) {
        // A match anywhere counts, as the names usually come with details after them; case
        // matters.
        if (gl_renderer.find(name) != std::string_view::npos) return true;
    }
    return false;
}

std::string software_gl_driver(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // Comparing six characters accepts "opengles2" as well as "opengl".
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
        return {};
    }
    // The renderer made its context current as it was created.
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    // glGetString needs a current context to answer.
    if (!get_string || !SDL_GL_GetCurrentContext()) return {};
    const auto* text = reinterpret_cast<const char*>(get_string(GL_RENDERER));
    if (!text || !names_software_gl(text)) return {};
    return text;
}

}  // namespace engine::detail
