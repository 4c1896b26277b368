#pragma once
// What the copies written straight into the software screen share: the part of a quad that
// shows, the screen's rows, and the renderer's pending drawing put on the screen first.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/batch.h"
#include "engine/internal.h"
#include "engine/render.h"
#include "engine/target_canvas.h"

namespace engine::detail {

// The part of a quad inside the clip rectangle, in whole pixels.
struct Cut {
    int left, right, top, bottom;
};

inline Cut cut_to_clip(const Quad& quad) {
    const SDL_Rect& clip = render().clip_rect;
    return {std::max(clip.x, static_cast<int>(std::lround(quad.x[0]))),
            std::min(clip.x + clip.w, static_cast<int>(std::lround(quad.x[1]))),
            std::max(clip.y, static_cast<int>(std::lround(quad.y[0]))),
            std::min(clip.y + clip.h, static_cast<int>(std::lround(quad.y[3])))};
}

inline std::uint32_t* screen_row(SDL_Surface* screen, int y, int left) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(screen->pixels) +
                                            static_cast<std::size_t>(y) * screen->pitch) +
           left;
}

// Everything queued before must be on the screen before pixels are written into it.
inline void flush_pending() {
    batch_submit();
    SDL_RenderFlush(state().renderer);
    canvas_before_copies();
}

}  // namespace engine::detail
