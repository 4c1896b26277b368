/*
 * Emits one spark from each of four points round the board's centre at (512, 384) on every call,
 * so the caller's rate of calls sets the density of the stream.
 */
#include "puzzles/centre_stream.h"

#include <string>

#include "core/random.h"
#include "effects/particle_systems.h"
#include "resources/draw_image.h"

namespace puzzles {

void stream_from_centre(effects::TParticleSystem& system, resources::TColour colour) {
    struct Source {
        float x, y, angle;
    };
    // Each point lies 96 pixels from the centre; the upper and lower ones turn their picture by
    // 90.
    constexpr Source sources[] = {{416, 384, 0}, {608, 384, 0}, {512, 288, 90}, {512, 480, 90}};
    for (const Source& source : sources) {
        // One jitter serves both x and y, so a spark shifts along a diagonal.
        const auto jitter = static_cast<float>(core::Random(10) - 5);
        effects::emit(system, "pmol" + std::to_string(1 + core::Random(2)), colour,
                      source.x + jitter, source.y + jitter, core::Random(20) - 10.0f,
                      core::Random(50) - 25.0f, core::Random(12) + 1.0f, 512,
                      resources::blend_additive, source.angle, 0, false, false, 0);
    }
}

}  // namespace puzzles
