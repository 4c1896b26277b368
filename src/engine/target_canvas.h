#pragma once
// On SDL's software renderer a render target keeps a surface of its own in the screen's byte
// order, which the engine's copies write into as they write into the screen: SDL gives no
// pixel access to its target textures, and its own scaled and blended copies into them cost
// many times as much. What SDL still draws into the target goes into its texture; the two are
// brought level when the other side is about to draw, and when the target's picture is read
// or the target is left.
#include <SDL.h>

namespace engine {
struct RenderTarget;
struct Texture;
}  // namespace engine

namespace engine::detail {

struct TargetCanvas {
    SDL_Surface* surface = nullptr;
    bool surface_ahead = false;  // the engine drew into the surface after SDL last had it
    bool texture_ahead = false;  // SDL drew into its texture after the surface last had it
    // Every pixel opaque. The engine's rows leave each pixel they write opaque, as SDL's
    // blending does over an opaque pixel, so they draw as SDL would only onto such a target.
    bool opaque = false;
};

// The surface the engine's copies go into while the selected target takes them; nullptr on
// another renderer, or while SDL must draw into the target.
SDL_Surface* selected_canvas();
// The pending quads have just been drawn and copies are about to be written: the surface
// takes what SDL drew.
void canvas_before_copies();
// SDL is about to draw into the selected target: its texture takes what the engine drew.
void canvas_before_renderer();
// An opaque quad covers the clip rectangle; over the whole target it makes the target opaque.
void canvas_covered();
// The selected target was cleared to transparent black.
void canvas_cleared(RenderTarget& target);
// SDL's texture takes what the engine drew, before the target is left or its picture read.
void canvas_level(RenderTarget& target);
void canvas_level_of(const Texture& texture);
void canvas_free(RenderTarget& target);

}  // namespace engine::detail
