#include "resources/colour.h"

#include <cmath>

namespace resources {

namespace {

// One channel of the fade: both bytes widened to 16 bits (v x 257), multiplied, and the
// high byte of the product kept. An opaque multiplier gives the byte back unchanged.
std::uint32_t scale_channel(std::uint32_t colour_byte, std::uint32_t multiplier_byte) {
    std::uint32_t c = colour_byte * 257;
    std::uint32_t m = multiplier_byte * 257;
    return ((c * (m + 1)) >> 16) >> 8;
}

}  // namespace

TColour AlphaWhite(int a) {
    return (static_cast<TColour>(a) & 0xFF) << 24 | 0xFFFFFF;
}

TColour WithAlpha(TColour colour, int a) {
    // The colour is multiplied channel by channel with AlphaWhite(a); the white channels
    // give every RGB byte back unchanged, so only the alpha byte needs the product.
    std::uint32_t alpha = scale_channel(colour >> 24, static_cast<std::uint32_t>(a) & 0xFF);
    return alpha << 24 | (colour & 0xFFFFFF);
}

TColour WithAlphaF(TColour colour, float f) {
    return WithAlpha(colour, static_cast<int>(std::nearbyint(255.0f * f)));
}

TColourPair ColourPair(TColour top, TColour bottom) {
    return {top, bottom};
}

TColourPair ColourPair1(TColour colour) {
    return {colour, colour};
}

TVertexColours VertexColours(TColour colour) {
    return {colour, colour, colour, colour};
}

TVertexColours VertexColoursWithAlpha(TColour colour, int a) {
    return VertexColours(WithAlpha(colour, a));
}

int AlphaOf(TColour colour) {
    return static_cast<int>(colour >> 24);
}

TColour MakeARGB(int a, int r, int g, int b) {
    return static_cast<TColour>(a) << 24 | static_cast<TColour>(r) << 16 |
           static_cast<TColour>(g) << 8 | static_cast<TColour>(b);
}

TPoint MakePoint(float x, float y) {
    return {x, y};
}

}  // namespace resources
