#pragma once
#include <cairo.h>

#include <cstdint>

#include "recipe.h"

namespace paint {

// A procedural texture the size of the picture, from the `texture KIND` command: wood,
// parchment, leather, clouds, grain or film. It is laid out in the drawing space that
// `to_drawing` maps the picture's pixels into, so it moves and turns with the layer's
// transform. With area=x,y,w,h only the pixels under that rectangle of the drawing space get
// it. The caller owns the surface.
cairo_surface_t* make_texture(const Command& command, int width, int height,
                              const cairo_matrix_t& to_drawing, std::uint32_t picture_seed);

}  // namespace paint
