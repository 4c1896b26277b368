#pragma once
#include <cairo.h>

#include "recipe.h"

namespace paint {

// The `svg FILE X Y W H` command: renders an SVG file (relative to the recipe) fitted into the
// rectangle, keeping its proportions, with opacity= and op= as for shapes.
// `file_used` receives the resolved path, for the dependency list.
void draw_svg_file(cairo_t* cr, const Command& command, std::string& file_used);

}  // namespace paint
