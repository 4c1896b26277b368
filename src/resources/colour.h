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
TColour WithAlpha(TColour colour, int a);
TColour WithAlphaF(TColour colour, float f);
TColourPair ColourPair(TColour top, TColour bottom);
TColourPair ColourPair1(TColour colour);
TVertexColours VertexColours(TColour colour);
TVertexColours VertexColoursWithAlpha(TColour colour, int a);
int AlphaOf(TColour colour);
TColour MakeARGB(int a, int r, int g, int b);
TPoint MakePoint(float x, float y);

}  // namespace resources
