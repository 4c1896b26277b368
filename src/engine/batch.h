#pragma once
// The vertex batcher: every quad the engine draws is queued here, and each run of quads with
// the same texture and blend mode goes to the renderer as one SDL_RenderGeometry call.
#include <SDL.h>

#include <cstdint>

#include "engine/draw2d.h"

namespace engine::detail {

// A quad corner in destination pixels with its ARGB colour. Corners run clockwise from the
// top-left of the source picture.
struct Corner {
    float x, y;
    std::uint32_t argb;
};

// A texture as the batcher needs it: the SDL texture and its stored size in texels.
struct QuadTexture {
    SDL_Texture* texture;
    int stored_w;
    int stored_h;
};

void batch_quad(const QuadTexture& texture, const SourceRect& source, SDL_BlendMode blend,
                const Corner corners[4]);
void batch_fill(SDL_BlendMode blend, const Corner corners[4]);
// Sends the pending run to the renderer.
void batch_submit();
bool batch_pending_uses(const SDL_Texture* texture);
// Forgets the pending run without drawing it (the renderer is going away).
void batch_discard();

}  // namespace engine::detail
