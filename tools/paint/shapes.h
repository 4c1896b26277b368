#pragma once
#include <cairo.h>

#include "recipe.h"

namespace paint {

// Fills and then strokes the current path as the command's options ask: fill=PAINT,
// stroke=PAINT, width=, cap=, join=, dash=on,off, op=, opacity=. The path is consumed.
void paint_path(cairo_t* cr, const Command& command);

// The shape commands: each adds its outline to the path and paints it with paint_path.
void draw_rect(cairo_t* cr, const Command& command);
void draw_ellipse(cairo_t* cr, const Command& command);
void draw_svg_path(cairo_t* cr, const Command& command);
void draw_star(cairo_t* cr, const Command& command);
void draw_gear(cairo_t* cr, const Command& command);
void draw_rays(cairo_t* cr, const Command& command);
void draw_corners(cairo_t* cr, const Command& command);
void draw_ornament(cairo_t* cr, const Command& command);

}  // namespace paint
