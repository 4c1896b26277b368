/*
 * Times a reference frame on the calling thread's CPU clock, and counts its drawing under
 * callgrind when that has been switched on beforehand.
 */
#include "frame_floor.h"

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdint>
#include <ctime>

#include "engine/draw2d.h"
#include "engine/screen.h"

namespace bench {

namespace {

bool callgrind = false;

// Opaque grey with every third band of 64 columns half transparent.
engine::Texture* floor_picture() {
    constexpr int w = 1024;
    constexpr int h = 768;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0x80);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const auto column = static_cast<int>(i / 4 % w);
        // Bands repeat every 192 columns: column 130 is in band 2 and gets alpha 0x80, while
        // column 200 is in band 3, where the remainder is 0, and stays opaque.
        rgba[i + 3] = column / 64 % 3 == 2 ? 0x80 : 0xFF;
    }
    return engine::texture_from_pixels(w, h, rgba.data());
}

}  // namespace

double thread_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // An even count averages the middle pair: 1, 2, 4, 9 gives 3.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void set_callgrind(bool on) {
    callgrind = on;
}

void collect(bool on, const std::string& dump_name) {
    if (!callgrind) return;
    // The macro flips collection rather than setting it, so calls must alternate on and off,
    // starting from off.
    CALLGRIND_TOGGLE_COLLECT;
    if (!on) CALLGRIND_DUMP_STATS_AT(dump_name.c_str());
}

double Floor::run() {
    // Built on first use and before the clock starts, so that making the texture is not timed.
    if (!texture_) texture_ = floor_picture();
    engine::Sprite sprite;
    sprite.w = 1024;
    sprite.h = 768;
    const double start = thread_seconds();
    collect(true);
    engine::batch_begin();
    engine::set_blend_mode(engine::BlendMode::normal);
    engine::set_colour_mode(engine::ColourMode::mix);
    engine::draw_sprite(texture_, sprite);
    engine::batch_end();
    collect(false, "floor");
    return thread_seconds() - start;
}

}  // namespace bench
