#pragma once
// The stream of "pmol" sparks that pours out of the board's middle, left, right, up and
// down, while a solved puzzle waits before its picture.
#include "resources/colour.h"

namespace effects {
class TParticleSystem;
}

namespace puzzles {

// One burst of four sparks in the colour, each from its own jittered point.
void stream_from_centre(effects::TParticleSystem& system, resources::TColour colour);

}  // namespace puzzles
