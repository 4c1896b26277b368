/*
 * Draws the border from two pictures, repeating one along the four edges and placing the other at
 * the corners of a 1024 x 768 screen.
 */
#include "puzzles/screen_frame.h"

#include "resources/colour.h"
#include "resources/draw_image.h"

namespace puzzles {

void draw_screen_frame(int opacity) {
    using resources::DrawImageEx;
    // Tile centres start at 32 and step by 64: sixteen end at x = 992, thirteen at y = 800, past
    // the bottom edge.
    const resources::TColour colour = resources::WithAlpha(0xFFFFFFFF, opacity);
    // Left, top, right and bottom edges, in that order, tile by tile.
    for (int i = 0; i <= 12; ++i)
        DrawImageEx("border", colour, 1, 2, 32 + 64 * i, 90, 1, 1);
    for (int i = 0; i <= 15; ++i)
        DrawImageEx("border", colour, 1, 32 + 64 * i, 2, 0, 1, 1);
    for (int i = 0; i <= 12; ++i)
        DrawImageEx("border", colour, 1, 1022, 32 + 64 * i, 270, 1, 1);
    for (int i = 0; i <= 15; ++i)
        DrawImageEx("border", colour, 1, 32 + 64 * i, 766, 180, 1, 1);
    // The corners come last, so they cover the ends of the edge strips.
    DrawImageEx("corner", colour, 1, 0, 0, 0, 1, 1);
    DrawImageEx("corner", colour, 1, 1024, 0, 0, 1, 1);
    DrawImageEx("corner", colour, 1, 1024, 768, 0, 1, 1);
    DrawImageEx("corner", colour, 1, 0, 768, 0, 1, 1);
}

}  // namespace puzzles
