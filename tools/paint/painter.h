#pragma once
#include <cairo.h>

#include <string>
#include <vector>

#include "recipe.h"

namespace paint {

// A finished picture: its pixels, whether it is written without alpha, and every file
// (recipe, includes, SVG files, fonts) that went into it.
struct Picture {
    cairo_surface_t* surface = nullptr;  // owned; ARGB32, or RGB24 when opaque
    bool opaque = false;
    std::string source;
    std::vector<std::string> inputs;
    ~Picture();
};

// Runs the recipe's commands. Throws std::runtime_error on a mistake in the recipe.
void paint_recipe(const Recipe& recipe, Picture& picture);

}  // namespace paint
