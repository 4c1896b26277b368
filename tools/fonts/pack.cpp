/*
 * Places glyph sprites on a page in rows, called shelves, from left to right and top to bottom.
 * placing_order decides who goes first, and pack_shelves moves one pen through that order, so the
 * page height is known only at the end.
 */
#include "pack.h"

#include <algorithm>
#include <numeric>

namespace fontgen {

namespace {

// Tallest first, so every shelf is filled with sprites of about its own height; ties keep
// the order of the codes, which makes the page the same on every run.
std::vector<std::size_t> placing_order(const std::vector<Size>& sizes) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });
    return order;
}

}  // namespace

Packing pack_shelves(const std::vector<Size>& sizes, int page_width, int padding, int max_height) {
    Packing packing;
    packing.spots.resize(sizes.size());
    int x = padding, shelf_top = padding, shelf_height = 0;
    for (std::size_t i : placing_order(sizes)) {
        const Size size = sizes[i];
        // Blank glyphs keep their default spot, so spots still matches sizes index for index.
        if (size.width == 0 || size.height == 0) continue;
        // Such a glyph would cross the edge even on a fresh shelf. Past this test, a new shelf has
        // room for it.
        if (size.width + 2 * padding > page_width) {
            throw Error{"a glyph of " + std::to_string(size.width) +
                        " pixels does not fit a page " + std::to_string(page_width) + " wide"};
        }
        // With padding 2 on a page 20 wide, sprites of 8x10, 6x9 and 5x4 land at (2,2), (12,2)
        // and, on a new shelf, (2,14); the page is 20 high.
        if (x + size.width + padding > page_width) {
            shelf_top += shelf_height + padding;
            x = padding;
            shelf_height = 0;
        }
        packing.spots[i] = {x, shelf_top};
        x += size.width + padding;
        shelf_height = std::max(shelf_height, size.height);
    }
    packing.page_height = shelf_top + shelf_height + padding;
    if (packing.page_height > max_height) {
        throw Error{"the glyphs need a page " + std::to_string(packing.page_height) +
                    " pixels high; make the page wider"};
    }
    return packing;
}

}  // namespace fontgen
