/*
 * Packs and unpacks 32-bit ARGB colours and copies one colour to text gradients and sprite
 * corners.
 */
#include "resources/colour.h"

#include <cmath>

namespace resources {

TColour AlphaWhite(int a) {
    return (static_cast<TColour>(a) & 0xFF) << 24 | 0xFFFFFF;
}

// Expects f from 0 to 1: WithAlpha keeps only the low 8 bits, so 1.01 becomes 258 and then 2.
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

// Channels are not masked; each must be 0 to 255 or it spills into its neighbours.
TColour MakeARGB(int a, int r, int g, int b) {
    return static_cast<TColour>(a) << 24 | static_cast<TColour>(r) << 16 |
           static_cast<TColour>(g) << 8 | static_cast<TColour>(b);
}

TPoint MakePoint(float x, float y) {
    return {x, y};
}

}  // namespace resources
