#pragma once
#include <cairo.h>

#include <string>

#include "recipe.h"

namespace paint {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// "#rgb", "#rrggbb" or "#rrggbbaa".
Rgba parse_colour(const std::string& text, const Command& command);

// A colour, "linear(x0,y0,x1,y1,STOPS)" or "radial(cx,cy,r0,r1,STOPS)", where each stop is a
// colour, optionally "@offset"; stops without offsets are spread evenly. "none" gives nullptr.
// The caller owns the pattern.
cairo_pattern_t* parse_paint(const std::string& text, const Command& command);

}  // namespace paint
