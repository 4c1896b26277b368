#pragma once
// A glyph's coverage turned into the picture that goes onto the page: white letters, and
// optionally a soft dark rim that keeps light text legible over busy pictures.
#include "picture.h"
#include "rasterise.h"

namespace fontgen {

struct Rim {
    int width = 0;  // pixels; 0 for none
    int alpha = 0;  // of the rim at its darkest
};

// The sprite is the bitmap grown by the rim's width on every side.
Picture glyph_sprite(const GlyphBitmap& glyph, const Rim& rim);

}  // namespace fontgen
