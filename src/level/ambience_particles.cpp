/*
 * Gives the three shared particle systems of the ambience their single definition.
 */
#include "level/ambience_particles.h"

namespace level {

effects::TParticleSystem fire_particles;
effects::TParticleSystem flash_particles;
effects::TParticleSystem splash_particles;

}  // namespace level
