#pragma once
// The still picture that covers the scene while a message, close-up, puzzle or the pause
// window freezes it: the first frame of a freeze draws the live scene once more into a
// render target, and the still then fades in over the scene.
namespace engine {
struct RenderTarget;
struct Texture;
}  // namespace engine

namespace core {

// A 512 x 512 texture onto which the whole logical screen is drawn.
extern engine::Texture* snapshot_texture;
extern engine::RenderTarget* snapshot_target;
extern bool scene_frozen;
extern bool snapshot_taken;
extern bool snapshot_capturing;
extern float snapshot_alpha;

// Called at the very end of the draw callback; may run the draw callback once more.
void capture_still(void (*draw_frame)());

}  // namespace core
