#pragma once
#include <cairo.h>

#include <string>
#include <vector>

#include "recipe.h"

namespace paint {

// The `text "WORDS" X Y` command: the words' outline in the font named by font= (a
// fontconfig pattern such as "EB Garamond:bold", or a file path), size= pixels, align=left,
// centre or right about X, spacing= extra pixels between letters; Y is the baseline. The
// outline is painted like any shape (fill=, stroke=, ...).
void draw_text(cairo_t* cr, const Command& command);

// Every font file the text commands have opened so far, for the dependency list.
const std::vector<std::string>& font_files_used();

}  // namespace paint
