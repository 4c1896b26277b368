#pragma once
// A whole bitmap font: the glyph page picture and where each glyph lies on it.
#include <cstdint>
#include <vector>

#include "picture.h"
#include "rasterise.h"
#include "recipe.h"
#include "sprite.h"

namespace fontgen {

struct PlacedGlyph {
    std::uint32_t code = 0;
    int x = 0, y = 0, width = 0, height = 0;  // on the page
    int offset_x = 0, offset_y = 0;           // from the pen and the line's top
    int advance = 0;
};

struct FontPage {
    int line_height = 0;
    Picture picture;
    std::vector<PlacedGlyph> glyphs;  // in the order of the rasterised glyphs
};

struct LineLayout {
    int line_height = 0;
    int baseline = 0;
};

// The recipe's line height and baseline, or the defaults it leaves to the face: the face's
// own line spacing, and a baseline that centres the capitals in the line, so that text
// centred on a point (button labels, captions) looks centred.
LineLayout line_layout(const Recipe& recipe, const RasterisedFace& face);

FontPage build_font_page(const RasterisedFace& face, const LineLayout& layout, const Rim& rim,
                         int page_width);

}  // namespace fontgen
