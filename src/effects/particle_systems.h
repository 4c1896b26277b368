#pragma once
// The game's numbered particle systems, each owned by the screen, scene or puzzle that uses
// it and by nothing else: 0 the scene's ambience, 1 and 2 the tone lock, 3 the menu, 4 the
// overlay above all windows, 5 the scene, 6 and 7 the mixing flask, 8 and 9 the diary, 11 the
// radio board, 12 the beacon's tiles, 13 the safe's lock, 14 the seal of dials, 15 the maze,
// 16 the exchange of stones, 17 to 20 the storm; 10 is free.
#include <array>

#include "effects/particles.h"

namespace effects {

constexpr int particle_system_count = 21;

// Null until create_particle_systems has run; the systems live until the process ends.
extern std::array<TParticleSystem*, particle_system_count> particle_systems;

// Creates systems 0 to 20 in number order; those that exist already are kept.
void create_particle_systems();

}  // namespace effects
