#pragma once
// Places the glyph sprites on one page, in rows ("shelves") from the tallest down.
#include <string>
#include <vector>

#include "error.h"

namespace fontgen {

struct Size {
    int width = 0, height = 0;
};

struct Spot {
    int x = 0, y = 0;
};

struct Packing {
    std::vector<Spot> spots;  // one per size, in the same order; (0, 0) for an empty size
    int page_height = 0;
};

// `padding` clear pixels separate the sprites from each other and from the page's edges.
// Throws Error when a sprite is wider than the page or the page grows past `max_height`.
Packing pack_shelves(const std::vector<Size>& sizes, int page_width, int padding, int max_height);

}  // namespace fontgen
