#pragma once
// Turned copies of pictures, drawn upright in place of turned quads on the software renderer.
#include "engine/texture.h"

namespace engine::detail {

struct TurnedCopies;
struct TurnedCopiesDeleter {
    void operator()(TurnedCopies* copies) const;
};

struct Turned {
    const Texture* texture;
    bool odd_quarter;  // turned by 90 or 270 degrees: its width runs along the picture's height
};

// On unless turned off: a test that measures the game's own allocations turns the copies off,
// since they grow by design up to their bound as new angles are drawn.
extern bool turned_copies_on;

// Whether a picture can have turned copies: its pixels are on the CPU side and stay as they are.
bool turnable(const Texture& texture);
// The picture turned clockwise by angle degrees, rounded to the nearest step, centred where the
// picture's centre was. Valid until the next call for the same picture.
Turned turned_copy(const Texture& texture, float angle);

}  // namespace engine::detail
