// The column and row maps of the software screen's copies (see screen_maps.h).
#include "engine/screen_maps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
    int p = first;
#ifdef __SSE2__
    // Four at a time, by the same sums in the same order, each lane rounded down and clamped.
    const __m128 step = _mm_set1_ps(per_pixel);
    const __m128 from = _mm_set1_ps(q0);
    const __m128 origin = _mm_set1_ps(src0);
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128i highest = _mm_set1_epi32(size - 1);
    __m128i pixel = _mm_setr_epi32(first, first + 1, first + 2, first + 3);
    for (; p + 4 <= last; p += 4) {
        const __m128 centre = _mm_sub_ps(_mm_add_ps(_mm_cvtepi32_ps(pixel), half), from);
        const __m128 t = _mm_add_ps(origin, _mm_mul_ps(centre, step));
        __m128i texel = _mm_cvttps_epi32(t);
        // Truncation rounded up where t lies below it: one less there.
        texel = _mm_add_epi32(texel, _mm_castps_si128(_mm_cmplt_ps(t, _mm_cvtepi32_ps(texel))));
        texel = _mm_and_si128(texel, _mm_cmpgt_epi32(texel, _mm_setzero_si128()));
        const __m128i over = _mm_cmpgt_epi32(texel, highest);
        texel = _mm_or_si128(_mm_and_si128(over, highest), _mm_andnot_si128(over, texel));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out.data() + (p - first)), texel);
        pixel = _mm_add_epi32(pixel, _mm_set1_epi32(4));
    }
#endif
    for (; p < last; ++p) {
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
