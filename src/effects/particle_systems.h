#pragma once
// The game's numbered particle systems, shared by the screens, scenes and puzzles that own
// them: 3 the menu, 4 the overlay above all windows, 5 the scene, and so on.
#include <array>

#include "effects/particles.h"

namespace effects {

constexpr int particle_system_count = 21;

// Null until create_particle_systems has run; the systems live until the process ends.
extern std::array<TParticleSystem*, particle_system_count> particle_systems;

// Creates systems 0 to 20 in number order; those that exist already are kept.
void create_particle_systems();

}  // namespace effects
