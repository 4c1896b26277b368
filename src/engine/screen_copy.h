#pragma once
#include <bit>
#include <cstdint>

#include "engine/batch.h"
#include "engine/texture.h"

namespace engine::detail {

// Where upright copies go: the headless screen, or nowhere when drawing goes to the renderer
// (a window, or a render target). Worked out once for many quads, as drawing them changes none
// of it.
struct CopyTarget {
    SDL_Surface* screen = nullptr;
    bool rasterise = false;  // off in fast play: the copies are taken and left undrawn
};
CopyTarget copy_target();

// Writes an upright quad into the screen (see copy_onto_screen).
void draw_copy(SDL_Surface* screen, const Texture& picture, const SourceRect& source,
               SDL_BlendMode blend, const Quad& quad);

// Draws an upright quad in one colour or in a top-to-bottom gradient, blended, added or opaque,
// straight onto the headless screen, cut to the clip rectangle; each pixel takes the texel
// under its centre. False when the target has no screen, or the quad is one that the renderer
// copies as fast, and the quad must go to the renderer. Inline, as it decides for every
// particle.
inline bool copy_onto_screen(const CopyTarget& target, const Texture& picture,
                             const SourceRect& source, SDL_BlendMode blend, const Quad& quad) {
    SDL_Surface* screen = target.screen;
    if (!screen || quad.x[1] <= quad.x[0] || quad.y[3] <= quad.y[0] || picture.pixels.empty()) {
        return false;
    }
    // An untinted copy at its own size is the one the renderer blends fast.
    const bool untinted = std::bit_cast<std::uint32_t>(quad.colour[0]) == 0xFFFFFFFFu &&
                          std::bit_cast<std::uint32_t>(quad.colour[3]) == 0xFFFFFFFFu;
    const bool unscaled = quad.x[1] - quad.x[0] == source.w && quad.y[3] - quad.y[0] == source.h;
    if (unscaled && (blend == SDL_BLENDMODE_NONE || (blend == SDL_BLENDMODE_BLEND && untinted))) {
        return false;
    }
    if (target.rasterise) draw_copy(screen, picture, source, blend, quad);
    return true;
}

}  // namespace engine::detail
