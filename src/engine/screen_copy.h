#pragma once
#include "engine/batch.h"
#include "engine/texture.h"

namespace engine::detail {

// Draws an upright quad in one colour or in a top-to-bottom gradient, blended, added or opaque,
// straight onto the headless screen, cut to the clip rectangle; each pixel takes the texel
// under its centre. False when not
// drawing onto the headless screen, and the quad must go to the renderer.
bool copy_onto_screen(const Texture& picture, const SourceRect& source, SDL_BlendMode blend,
                      const Quad& quad);

}  // namespace engine::detail
