/*
 * Keeps two copies of the selected render target's picture: a surface in memory that the engine's
 * own copies write, and the SDL texture the software renderer draws into. Two flags on the
 * target's canvas say which copy has the newer picture. canvas_before_copies refreshes the surface
 * before the engine writes; canvas_level, also through canvas_before_renderer, refreshes the
 * texture before SDL draws or the picture is read. The surface is made when selected_canvas first
 * finds an opaque target it applies to, and canvas_free ends it.
 */
#include "engine/target_canvas.h"

#include "engine/batch.h"
#include "engine/internal.h"
#include "engine/render.h"
#include "engine/texture_gpu.h"

namespace engine::detail {

namespace {

// The picture's own size, without the edge column and row the software renderer's stored textures
// add.
SDL_Rect picture_of(const RenderTarget& target) {
    return {0, 0, target.texture->width, target.texture->height};
}

bool make_surface(RenderTarget& target) {
    const SDL_Rect area = picture_of(target);
    target.canvas.surface =
        SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target.canvas.surface) {
        log(std::string("Render target: no surface of its own: ") + SDL_GetError());
        return false;
    }
    // Whatever SDL's texture holds, the new surface has yet to take.
    target.canvas.texture_ahead = true;
    return true;
}

// Only while a software renderer draws into the target's own texture.
bool canvas_applies(const RenderTarget& target) {
    const TextureGpu& gpu = *target.texture->gpu;
    return render().software && gpu.texture && gpu.generation == render().generation;
}

}  // namespace

SDL_Surface* selected_canvas() {
    RenderTarget* target = render().target;
    if (!target || !target->canvas.opaque || !canvas_applies(*target)) return nullptr;
    if (!target->canvas.surface && !make_surface(*target)) return nullptr;
    return target->canvas.surface;
}

void canvas_before_copies() {
    RenderTarget* target = render().target;
    if (!target || !target->canvas.surface) return;
    TargetCanvas& canvas = target->canvas;
    if (canvas.texture_ahead) {
        const SDL_Rect area = picture_of(*target);
        // SDL reads from the target it has selected now, so this one must still be selected.
        SDL_RenderReadPixels(state().renderer, &area, SDL_PIXELFORMAT_ARGB8888,
                             canvas.surface->pixels, canvas.surface->pitch);
        canvas.texture_ahead = false;
    }
    // Set ahead of the writing: the caller's copies follow this call.
    canvas.surface_ahead = true;
}

void canvas_level(RenderTarget& target) {
    TargetCanvas& canvas = target.canvas;
    if (!canvas.surface_ahead || !canvas_applies(target)) return;
    // A clear still queued must not land on the picture after it is handed over.
    SDL_RenderFlush(state().renderer);
    const SDL_Rect area = picture_of(target);
    SDL_UpdateTexture(target.texture->gpu->texture, &area, canvas.surface->pixels,
                      canvas.surface->pitch);
    canvas.surface_ahead = false;
}

void canvas_before_renderer() {
    RenderTarget* target = render().target;
    if (!target) return;
    canvas_level(*target);
    // Marked only after levelling, so that the engine's rows reach the texture before SDL draws
    // over them.
    if (target->canvas.surface) target->canvas.texture_ahead = true;
}

void canvas_covered() {
    RenderTarget* target = render().target;
    if (!target) return;
    const SDL_Rect& clip = render().clip_rect;
    const SDL_Rect area = picture_of(*target);
    // On an 800 x 600 target a clip of {-5, 0, 810, 600} covers everything; {1, 0, 800, 600}
    // misses column 0 and leaves the flag as it was.
    if (clip.x <= 0 && clip.y <= 0 && clip.x + clip.w >= area.w && clip.y + clip.h >= area.h) {
        target->canvas.opaque = true;
    }
}

void canvas_cleared(RenderTarget& target) {
    TargetCanvas& canvas = target.canvas;
    canvas.opaque = false;
    if (!canvas.surface) return;
    // Both copies are now transparent black, so neither is ahead.
    SDL_FillRect(canvas.surface, nullptr, 0);
    canvas.surface_ahead = false;
    canvas.texture_ahead = false;
}

void canvas_free(RenderTarget& target) {
    if (target.canvas.surface) SDL_FreeSurface(target.canvas.surface);
    target.canvas = {};
}

}  // namespace engine::detail
