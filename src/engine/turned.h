#pragma once
// Turned copies of pictures, drawn upright in place of turned quads on the software renderer.
#include <cstdint>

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

// A turn rounded to the nearest step, as a turned copy is made for it: the copy's size and
// the step's cosine and sine.
struct TurnStep {
    int step;
    int width, height;
    float cosine, sine;
    bool odd_quarter;
};
TurnStep turn_step(const Texture& texture, float angle);
// Pixels first..last (exclusive) of row y of the picture's turned copy for the step, R G B A.
void turned_row(const Texture& texture, const TurnStep& turn, int y, int first, int last,
                std::uint32_t* out);

// Whether the picture keeps a turned copy for the step, or one is worth making: the step was
// asked about before (an angle drawn again is drawn from a copy). Marks the step as asked.
bool keeps_turned_copy(const Texture& texture, const TurnStep& turn);

// Whether a picture can have turned copies: its pixels are on the CPU side and stay as they are.
bool turnable(const Texture& texture);
// The picture turned clockwise by angle degrees, rounded to the nearest step, centred where the
// picture's centre was. Valid until the next call for the same picture.
Turned turned_copy(const Texture& texture, float angle);

}  // namespace engine::detail
