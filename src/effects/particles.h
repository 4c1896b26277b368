#pragma once
// A fixed pool of simple sprites: each owner emits particles one call at a time and, once a
// frame, updates and draws the whole system in a single pass.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "resources/colour.h"

namespace effects {

struct TParticle {
    // The image name, cut to 16 characters and kept inline so that emitting never allocates.
    std::array<char, 16> image;
    std::uint8_t image_length;
    float x, y;                 // centre, screen pixels
    float scale;                // 1 is the image's own size
    float life;                 // 255 when emitted; the particle dies below 0
    float vx, vy;               // pixels per second
    resources::TColour colour;  // its alpha byte is replaced when drawing
    std::uint8_t blend;         // blend kind: 1 normal, 2 additive, 3 one-colour
    float fade;                 // life lost per second
    bool dead;
    bool shrink;        // keeps full alpha and shrinks with its life instead of fading
    bool no_spin;       // keeps its angle
    std::int32_t spin;  // +1 or -1
    float fall;         // extra downward step per update, grows by gravity per second
    float growth;       // scale gained per second
    float angle;        // degrees, as for DrawImageEx
    float gravity;

    std::string_view image_name() const { return {image.data(), image_length}; }
};

class TParticleSystem {
public:
    static constexpr int max_live = 2048;

    TParticleSystem();

    // The pool keeps one slot beyond the live maximum; the in-place compaction of process
    // never needs it, so it stays free.
    std::array<TParticle, max_live + 1> particles;
    // Live particles, in slots 0 to count - 1 in emission order.
    std::int32_t count = 0;
    // Seconds that the next pass advances.
    float frame_time = 0;

private:
    friend void process(TParticleSystem& system);
    // The image lookup takes a std::string; this one has room for any image name, so
    // drawing a particle never allocates.
    std::string draw_name_;
};

// Appends one particle (life 255, no fall, a random spin); ignored when the system is full.
void emit(TParticleSystem& system, std::string_view image, resources::TColour colour, float x,
          float y, float vx, float vy, float scale, float fade, int blend, float angle,
          float growth, bool no_spin, bool shrink, float gravity);
void set_frame_time(TParticleSystem& system, float seconds);
// Updates and draws every live particle, then removes the dead ones.
void process(TParticleSystem& system);
void clear_particles(TParticleSystem& system);

}  // namespace effects
