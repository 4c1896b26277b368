#pragma once
#include "engine/batch.h"
#include "engine/texture.h"

namespace engine::detail {

// Draws an upright quad in one colour, whose source is a single texel row, additively onto
// the headless screen: the streaks of an old film. False when it is not drawing onto the
// headless screen, and the quad must go to the renderer.
bool draw_streaks(const Texture& picture, const SourceRect& source, const Quad& quad);

}  // namespace engine::detail
