#pragma once
// Renderer-side state shared by the screen, texture, drawing and text files of the engine.
#include <SDL.h>

#include <vector>

#include "engine/draw2d.h"
#include "engine/target_canvas.h"
#include "engine/texture.h"

namespace engine {

struct RenderTarget {
    Texture* texture;
    detail::TargetCanvas canvas;
};

}  // namespace engine

namespace engine::detail {

// Maps logical pixels onto the current destination: the letterboxed part of the window,
// or the whole of a render target.
struct View {
    float scale_x = 1.0f;
    float scale_y = 1.0f;
    float offset_x = 0.0f;
    float offset_y = 0.0f;
    SDL_Rect area{0, 0, 0, 0};  // destination pixels that the logical screen covers
};

struct Render {
    // Counts the renderers opened so far; a texture made for an older one is made again.
    unsigned generation = 0;
    // SDL's software renderer samples textures differently (see batch.cpp).
    bool software = false;
    bool cursor_shown = true;
    View view;
    RenderTarget* target = nullptr;
    std::vector<SDL_Rect> clips;     // logical pixels, each already cut to the one below it
    bool clip_empty = false;         // the innermost clip rectangle leaves nothing to draw
    bool screen_hidden = false;      // see set_screen_drawing_hidden
    SDL_Rect clip_rect{0, 0, 0, 0};  // the innermost one in destination pixels
    BlendMode blend = BlendMode::normal;
    ColourMode colour = ColourMode::mix;
};
// Read for every vertex, so it is a plain global rather than a function's static; it is
// constant-initialised, so it is ready before any other file's static constructors run.
extern constinit Render render_state;
inline Render& render() {
    return render_state;
}

// The part of an outer_w x outer_h area that shows the logical screen, keeping its aspect.
SDL_Rect letterbox(int outer_w, int outer_h);
// Recomputes the view for the current destination and sets its clip rectangle.
void refresh_view();

// Queues a textured quad with the global blend and colour modes. Corners in logical pixels,
// clockwise from the top-left of the source rectangle; colours ARGB.
void draw_quad(const Texture& texture, const SourceRect& source, const SDL_FPoint corners[4],
               const std::uint32_t colours[4]);

inline SDL_FPoint to_destination(float x, float y) {
    const View& v = render().view;
    return {v.offset_x + x * v.scale_x, v.offset_y + y * v.scale_y};
}

}  // namespace engine::detail
