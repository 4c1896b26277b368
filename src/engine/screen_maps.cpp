// The column and row maps of the software screen's copies (see screen_maps.h).
#include "engine/screen_maps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/rounding.h"

namespace engine::detail {

// The texel under each pixel centre of first..last (pixels), clamped to the picture.
void texels_under(float q0, float q1, float src0, float src_len, int first, int last, int size,
                  std::vector<int>& out) {
    const float per_pixel = src_len / (q1 - q0);
    out.resize(static_cast<std::size_t>(last - first));
    // At its own size a copy's texels follow one another, unless the first centre lies so
    // near a texel's edge that rounding could tip one of them over it.
    const float start = src0 + (static_cast<float>(first) + 0.5f - q0);
    const float fraction = start - std::floor(start);
    if (per_pixel == 1 && fraction > 1.0f / 256 && fraction < 1 - 1.0f / 256) {
        const int texel = floor_int(start);
        for (int i = 0; i < last - first; ++i)
            out[static_cast<std::size_t>(i)] = std::clamp(texel + i, 0, size - 1);
        return;
    }
    for (int p = first; p < last; ++p) {
        const float t = src0 + (static_cast<float>(p) + 0.5f - q0) * per_pixel;
        out[static_cast<std::size_t>(p - first)] = std::clamp(floor_int(t), 0, size - 1);
    }
}

// Smoothed copies mix the two texels around each pixel centre along each axis, as a graphics
// card's linear filtering does: the texel at or left of the centre, and the weight out of 256
// of the one after it. Clamped to the source rectangle, where the weight is 0.
void samples_under(float q0, float q1, float src0, float src_len, int first, int last, int size,
                   std::vector<int>& texels, std::vector<int>& weights) {
    const float per_pixel = src_len / (q1 - q0);
    // A mirrored copy's source runs backwards, from src0 down to src0 + src_len.
    const float low = std::min(src0, src0 + src_len);
    const float high = std::max(src0, src0 + src_len);
    const int lowest = std::clamp(static_cast<int>(std::floor(low)), 0, size - 1);
    const int highest = std::clamp(static_cast<int>(std::ceil(high)) - 1, lowest, size - 1);
    texels.resize(static_cast<std::size_t>(last - first));
    weights.resize(texels.size());
    for (int p = first; p < last; ++p) {
        const float t = src0 + (static_cast<float>(p) + 0.5f - q0) * per_pixel - 0.5f;
        int texel = floor_int(t);
        int weight = static_cast<int>(std::lround((t - static_cast<float>(texel)) * 256));
        if (weight == 256) {
            ++texel;
            weight = 0;
        }
        if (texel < lowest || texel >= highest) {
            texel = std::clamp(texel, lowest, highest);
            weight = 0;
        }
        texels[static_cast<std::size_t>(p - first)] = texel;
        weights[static_cast<std::size_t>(p - first)] = weight;
    }
}

}  // namespace engine::detail
