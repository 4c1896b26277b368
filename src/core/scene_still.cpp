/*
 * Draws one extra frame into a texture per freeze; snapshot_taken blocks repeats until the freeze
 * ends.
 */
#include "core/scene_still.h"

#include "engine/texture.h"

namespace core {

engine::Texture* snapshot_texture = nullptr;
engine::RenderTarget* snapshot_target = nullptr;
bool scene_frozen = false;
bool snapshot_taken = false;
bool snapshot_capturing = false;
float snapshot_alpha = 0;

void capture_still(void (*draw_frame)()) {
    if (scene_frozen && !snapshot_taken && snapshot_target) {
        // Lifted during the nested draw, which would otherwise see a frozen scene.
        scene_frozen = false;
        snapshot_capturing = true;
        engine::target_select(snapshot_target, true);
        draw_frame();
        engine::target_select(nullptr, false);
        snapshot_capturing = false;
        scene_frozen = true;
        snapshot_taken = true;
    }
    // A call while thawed re-arms the capture.
    if (!scene_frozen) snapshot_taken = false;
}

}  // namespace core
