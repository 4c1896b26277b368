#pragma once
// Parts of pictures as pictures of their own, such as the frames of an animation strip. The
// software renderer turns a part's corners texel by texel, unsmoothed; a part made into a
// picture is turned and scaled as a whole picture is.
#include <memory>
#include <vector>

#include "engine/draw2d.h"
#include "engine/texture.h"

namespace engine::detail {

struct Region {
    int x, y, w, h;
    std::unique_ptr<Texture> copy;
};

// The part of the picture under `source`, made at its first use and kept with the picture;
// nullptr when the source is not whole texels inside the picture, or the picture keeps as many
// parts as it may.
const Texture* region_copy(const Texture& picture, const SourceRect& source);

}  // namespace engine::detail
