#pragma once
// Large turned copies made in parts: only as far as they show, grown as more shows (see
// make_shown in turned.h).
#include "engine/texture.h"
#include "engine/turned.h"

namespace engine::detail {

// Copies of this many texels or more are made as far as they show: a large glow magnified
// past the screen's edges, turned at a new angle every few frames, shows a third of its copy.
constexpr int in_parts_from = 256 * 256;

// Whether a copy may be made in parts. Its first pixel, a corner, is transparent: a copy made
// in parts is taken as not opaque, as every such copy is.
bool in_parts(const Texture& texture, const TurnStep& turn);

// A copy with nothing made yet, in the buffers kept when they hold enough, their old texels
// left as they are, as nothing reads a texel before it is made; else in new buffers with room
// for the picture's largest copy, so that they can take the picture's later copies in turn.
Texture* make_unmade(const Texture& texture, const TurnStep& turn, TurnedBuffers& kept);

}  // namespace engine::detail
