#pragma once
#include <cairo.h>

#include <string>

namespace paint {

// Adds SVG path data ("M 10 10 L 20 0 Z", all commands, relative and absolute) to the current
// path of `cr`. Returns false with `error` set when the data cannot be read.
bool append_svg_path(cairo_t* cr, const std::string& data, std::string& error);

}  // namespace paint
