#include "font_page.h"

#include <cmath>

#include "pack.h"

namespace fontgen {

namespace {

// The game draws text scaled down with linear filtering, which reads a pixel beyond each
// glyph's rectangle; two clear pixels keep the neighbours out of it.
constexpr int glyph_padding = 2;
constexpr int max_page_height = 2048;

void blit(const Picture& sprite, Picture& page, Spot spot) {
    for (int y = 0; y < sprite.height; ++y) {
        for (int x = 0; x < sprite.width; ++x)
            page.at(spot.x + x, spot.y + y) = sprite.at(x, y);
    }
}

}  // namespace

LineLayout line_layout(const Recipe& recipe, const RasterisedFace& face) {
    LineLayout layout;
    layout.line_height = recipe.line_height > 0 ? recipe.line_height : face.line_spacing;
    layout.baseline =
        recipe.baseline > 0
            ? recipe.baseline
            : static_cast<int>(std::lround((layout.line_height + face.capital_height) / 2.0));
    return layout;
}

FontPage build_font_page(const RasterisedFace& face, const LineLayout& layout, const Rim& rim,
                         int page_width) {
    std::vector<Picture> sprites;
    std::vector<Size> sizes;
    for (const GlyphBitmap& glyph : face.glyphs) {
        const bool blank = glyph.width == 0 || glyph.height == 0;
        sprites.push_back(blank ? Picture() : glyph_sprite(glyph, rim));
        sizes.push_back({sprites.back().width, sprites.back().height});
    }
    const Packing packing = pack_shelves(sizes, page_width, glyph_padding, max_page_height);

    FontPage font;
    font.line_height = layout.line_height;
    const Rgba clear = rim.width > 0 ? Rgba{0, 0, 0, 0} : Rgba{255, 255, 255, 0};
    font.picture = Picture(page_width, packing.page_height, clear);
    for (std::size_t i = 0; i < face.glyphs.size(); ++i) {
        const GlyphBitmap& glyph = face.glyphs[i];
        const Spot spot = packing.spots[i];
        blit(sprites[i], font.picture, spot);
        PlacedGlyph placed{glyph.code,      spot.x, spot.y, sizes[i].width,
                           sizes[i].height, 0,      0,      glyph.advance};
        // A blank (the spaces) only moves the pen; it has no picture to place.
        if (placed.width > 0) {
            placed.offset_x = glyph.left - rim.width;
            placed.offset_y = layout.baseline - glyph.top - rim.width;
        }
        font.glyphs.push_back(placed);
    }
    return font;
}

}  // namespace fontgen
