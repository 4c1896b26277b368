#pragma once
#include <array>
#include <cstdint>

namespace resources {

// The shared 32-bit colour: alpha << 24 | red << 16 | green << 8 | blue.
using TColour = std::uint32_t;

// The two colours of a vertical text gradient.
struct TColourPair {
    TColour top;
    TColour bottom;
};

struct TPoint {
    float x;
    float y;
};

using TVertexColours = std::array<TColour, 4>;

TColour AlphaWhite(int a);
// The colour with its alpha scaled by a / 255 (only the low 8 bits of a count); RGB unchanged.
// Inline, as every fading particle takes it.
inline TColour WithAlpha(TColour colour, int a) {
    // The colour is multiplied channel by channel with AlphaWhite(a); the white channels
    // give every RGB byte back unchanged, so only the alpha byte needs the product: both
    // bytes widened to 16 bits (v x 257), multiplied, and the high byte of the product kept.
    const std::uint32_t c = (colour >> 24) * 257;
    const std::uint32_t m = (static_cast<std::uint32_t>(a) & 0xFF) * 257;
    return ((c * (m + 1)) >> 16) >> 8 << 24 | (colour & 0xFFFFFF);
}
TColour WithAlphaF(TColour colour, float f);
TColourPair ColourPair(TColour top, TColour bottom);
TColourPair ColourPair1(TColour colour);
TVertexColours VertexColours(TColour colour);
TVertexColours VertexColoursWithAlpha(TColour colour, int a);
int AlphaOf(TColour colour);
TColour MakeARGB(int a, int r, int g, int b);
TPoint MakePoint(float x, float y);

}  // namespace resources
