#pragma once
#include "engine/batch.h"
#include "engine/texture.h"

namespace engine::detail {

// Draws an upright quad in one colour or in a top-to-bottom gradient, blended, added or opaque,
// straight onto the headless screen, cut to the clip rectangle; each pixel takes the texel
// under its centre. False when not
// drawing onto the headless screen, and the quad must go to the renderer.
bool copy_onto_screen(const Texture& picture, const SourceRect& source, SDL_BlendMode blend,
                      const Quad& quad);
// A plain sprite of the picture turned and scaled alike both ways by `scale`, in one colour,
// drawn straight onto the headless screen when less than half of its turned copy would show
// there (a large glow reaching past the screen's edges) and the angle is new: only the part
// that shows is turned, each pixel as the turned copy would show it. False when the turned
// copy is to be drawn.
bool turn_large_onto_screen(const Texture& picture, const Sprite& sprite, float scale,
                            std::uint32_t colour);
// Smaller sprites, particles among them, keep their turned copies without asking.
inline bool turn_onto_screen(const Texture& picture, const Sprite& sprite, float scale,
                             std::uint32_t colour) {
    constexpr float large_area = 256 * 256;
    return sprite.w * sprite.h > large_area &&
           turn_large_onto_screen(picture, sprite, scale, colour);
}

}  // namespace engine::detail
