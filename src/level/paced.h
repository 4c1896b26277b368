#pragma once
// Bursts of particles paced by the engine's clock, so that their number per second does not
// depend on the frame rate; the particles themselves move with game time.
#include "core/frame_state.h"
#include "engine/app.h"

namespace level {

// True once more than `interval_ms` have passed since `last` while the game runs; `last`
// then becomes the clock.
inline bool burst_due(double& last, double interval_ms) {
    const double now = engine::time_ms();
    if (core::frame_factor == 0 || now - last <= interval_ms) return false;
    last = now;
    return true;
}

}  // namespace level
