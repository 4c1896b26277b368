#pragma once
// Turns the glyphs of a face into antialiased coverage bitmaps with their metrics.
#include <cstdint>
#include <string>
#include <vector>

#include "error.h"

namespace fontgen {

struct GlyphBitmap {
    std::uint32_t code = 0;
    int width = 0, height = 0;
    int left = 0;  // of the bitmap, right of the pen
    int top = 0;   // of the bitmap, above the baseline
    int advance = 0;
    std::vector<std::uint8_t> coverage;  // width x height, row by row
};

struct RasterisedFace {
    int line_spacing = 0;             // the face's own distance between baselines
    int capital_height = 0;           // of "H", above the baseline
    std::vector<GlyphBitmap> glyphs;  // in the order of the codes asked for
};

// Throws Error when the face cannot be opened or lacks one of the codes: a game font
// must never silently drop a letter.
RasterisedFace rasterise(const std::string& face_path, double pixel_size,
                         const std::vector<std::uint32_t>& codes);

}  // namespace fontgen
