#pragma once
// What the window's OpenGL driver is: a graphics card's, or one that rasterises on the CPU (as
// on a machine without a driver for its graphics, or under a virtual display).
#include <SDL.h>

#include <string>
#include <string_view>

namespace engine::detail {

// Whether a driver's renderer string names one of the CPU rasterisers.
bool names_software_gl(std::string_view gl_renderer);
// The renderer string of the OpenGL driver under an OpenGL renderer when that driver draws in
// software; empty for any other driver or renderer.
std::string software_gl_driver(SDL_Renderer* renderer);

}  // namespace engine::detail
