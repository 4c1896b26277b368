#pragma once
// The particle systems of the scene ambience: the fires, the drifting glows and the
// waterfall's splash. They exist from the start of the program; a scene start empties the
// first two.
#include "effects/particles.h"

namespace level {

extern effects::TParticleSystem fire_particles;
extern effects::TParticleSystem flash_particles;
extern effects::TParticleSystem splash_particles;

}  // namespace level
