// Render targets: drawing into a texture, with the whole logical screen mapped onto it.
#include <algorithm>
#include <vector>

#include "engine/batch.h"
#include "engine/internal.h"
#include "engine/render.h"
#include "engine/texture.h"
#include "engine/texture_gpu.h"

namespace engine {

namespace {
// Their pictures live only on the renderer until read back.
std::vector<RenderTarget*> live_targets;
}  // namespace

namespace detail {

void keep_target_pictures() {
    for (RenderTarget* target : live_targets)
        read_back(*target->texture);
}

void canvas_level_of(const Texture& texture) {
    for (RenderTarget* target : live_targets) {
        if (target->texture == &texture) canvas_level(*target);
    }
}

void forget_targets_of(const Texture* texture) {
    std::erase_if(live_targets,
                  [texture](const RenderTarget* target) { return target->texture == texture; });
}

}  // namespace detail

RenderTarget* target_create(Texture* texture) {
    if (!texture) return nullptr;
    TextureGpu& gpu = *texture->gpu;
    texture->opaque = false;  // whatever is drawn into it decides
    if (!gpu.target) {
        // Remade with target access from the CPU pixels at its next use.
        gpu.release();
        gpu.target = true;
        gpu.generation = 0;
    }
    detail::texture_for_drawing(*texture, false);
    live_targets.push_back(new RenderTarget{texture, {}});
    return live_targets.back();
}

void target_delete(RenderTarget* target) {
    if (!target) return;
    if (detail::render().target == target) target_select(nullptr, false);
    std::erase(live_targets, target);
    detail::canvas_free(*target);
    delete target;
}

void target_select(RenderTarget* target, bool clear) {
    SDL_Renderer* renderer = detail::state().renderer;
    if (!renderer) return;
    detail::batch_submit();
    if (RenderTarget* previous = detail::render().target) {
        detail::canvas_level(*previous);
        // Covered whole by something opaque, it is copied back without blending.
        previous->texture->opaque = previous->canvas.opaque;
    }
    SDL_Texture* destination = nullptr;
    if (target) {
        destination = detail::texture_for_drawing(*target->texture, false);
        if (!destination) return;
        target->texture->opaque = false;
        target->texture->gpu->mask_stale = true;  // its picture is about to change
        target->texture->gpu->pixels_stale = true;
    }
    SDL_SetRenderTarget(renderer, destination);
    detail::render().target = target;
    detail::refresh_view();
    if (target && clear) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        detail::canvas_cleared(*target);
    }
}

}  // namespace engine
