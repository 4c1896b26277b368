/*
 * Allocates the shared particle systems on the heap, filling only slots still null.
 */
#include "effects/particle_systems.h"

namespace effects {

std::array<TParticleSystem*, particle_system_count> particle_systems{};

void create_particle_systems() {
    for (TParticleSystem*& system : particle_systems) {
        if (system == nullptr) system = new TParticleSystem;
    }
}

}  // namespace effects
