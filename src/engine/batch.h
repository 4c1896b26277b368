#pragma once
// The vertex batcher: every quad the engine draws is queued here, and each run of quads with
// the same texture and blend mode goes to the renderer as one SDL_RenderGeometry call.
#include <SDL.h>

#include <bit>
#include <cstdint>

#include "engine/draw2d.h"
#include "engine/texture.h"

namespace engine::detail {

// A quad in destination pixels: its corners run clockwise from the top-left of the source
// picture, each with its colour. Kept as rows of four, so that the corners of a sprite are
// worked out side by side.
struct Quad {
    float x[4];
    float y[4];
    SDL_Color colour[4];
};

// An ARGB colour as a vertex holds it, R G B A in that byte order: on a little-endian
// machine, the ARGB word with its red and blue bytes swapped.
inline SDL_Color vertex_colour(std::uint32_t argb) {
    if constexpr (std::endian::native == std::endian::little) {
        return std::bit_cast<SDL_Color>((argb & 0xFF00FF00u) | (argb >> 16 & 0xFFu) |
                                        (argb & 0xFFu) << 16);
    } else {
        return {static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24)};
    }
}

// A texture as the batcher needs it: the SDL texture and its stored size in texels.
struct QuadTexture {
    SDL_Texture* texture;
    int stored_w;
    int stored_h;
};

// Both may nudge a corner of the caller's quad by a fraction of a pixel (see batch.cpp).
void batch_quad(const QuadTexture& texture, const SourceRect& source, SDL_BlendMode blend,
                Quad& quad);
void batch_fill(SDL_BlendMode blend, Quad& quad);
// An opaque quad over the whole clip rectangle hides everything pending, which all lies in
// that rectangle (changing it sends the pending quads first), so the pending quads are dropped.
void forget_covered_by(const Quad& opaque);
inline void forget_what_it_covers(const Quad& quad, SDL_BlendMode blend) {
    if (blend == SDL_BLENDMODE_NONE) forget_covered_by(quad);
}
// Whether the headless screen can take a quad straight (see screen_copy.h): upright, with top
// corners of one colour and bottom corners of another, as text is drawn.
bool copyable_shape(const Quad& quad);
// Holds back the clearing of a screen of w x h pixels to black at the start of a frame, when the
// renderer's view and clip take in the whole of it, until the pending run is next submitted: a
// picture that covers the screen before then (a scene's backdrop) drops it with what else it
// covers, and the screen is written once, not twice. False when it is to be cleared at once.
bool batch_clear(int w, int h);
// Sends the pending run to the renderer.
void batch_submit();
bool batch_pending_uses(const SDL_Texture* texture);
// Forgets the pending run without drawing it (the renderer is going away).
void batch_discard();

}  // namespace engine::detail
