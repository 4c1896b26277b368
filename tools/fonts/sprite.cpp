#include "sprite.h"

#include <algorithm>
#include <cmath>

namespace fontgen {

namespace {

float coverage_at(const GlyphBitmap& glyph, int x, int y) {
    if (x < 0 || y < 0 || x >= glyph.width || y >= glyph.height) return 0;
    return glyph.coverage[std::size_t(y) * glyph.width + x] / 255.0f;
}

// The glyph spread by a disc of the rim's radius whose edge fades over one pixel, so the
// diagonal neighbours count less and the rim stays round.
float rim_coverage(const GlyphBitmap& glyph, int x, int y, int radius) {
    float strongest = 0;
    for (int dy = -radius - 1; dy <= radius + 1; ++dy) {
        for (int dx = -radius - 1; dx <= radius + 1; ++dx) {
            const float weight =
                std::clamp(radius + 1 - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
            strongest = std::max(strongest, weight * coverage_at(glyph, x + dx, y + dy));
        }
    }
    return strongest;
}

std::uint8_t byte(float value) {
    return static_cast<std::uint8_t>(std::lround(value * 255));
}

}  // namespace

Picture glyph_sprite(const GlyphBitmap& glyph, const Rim& rim) {
    const int grow = rim.width;
    // Fully transparent pixels keep the colour of their neighbours, so that filtering at the
    // edge of a glyph blends towards the glyph's own colour and not towards black or white.
    const Rgba clear = grow > 0 ? Rgba{0, 0, 0, 0} : Rgba{255, 255, 255, 0};
    Picture sprite(glyph.width + 2 * grow, glyph.height + 2 * grow, clear);
    for (int y = 0; y < sprite.height; ++y) {
        for (int x = 0; x < sprite.width; ++x) {
            const float letter = coverage_at(glyph, x - grow, y - grow);
            const float dark =
                grow > 0 ? rim_coverage(glyph, x - grow, y - grow, grow) * rim.alpha / 255.0f : 0;
            // White letter over the dark rim, in straight alpha.
            const float alpha = letter + dark * (1 - letter);
            if (alpha <= 0) continue;
            const std::uint8_t white = byte(letter / alpha);
            sprite.at(x, y) = {white, white, white, byte(alpha)};
        }
    }
    return sprite;
}

}  // namespace fontgen
