#pragma once
// The mixing of neighbouring texels for a window's smoothed copies: two texel rows mixed with
// one weight, and a row's texels mixed with the texel after each, each with a weight of its
// own. Four texels at a time where SSE2 is there, eight where AVX2 is, each exactly as `mix`
// gives it. Inline, for the copies' inner loops.
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/screen_rows.h"

namespace engine::detail::pixel_rows {

#ifdef __SSE2__
// `mix` of four texel pairs; each 16-bit lane of the weights holds the weight of its texel's
// channel. A channel's a x (256 - w) + b x w is at most 255 x 256, within 16 bits.
inline __m128i mix4(__m128i a, __m128i b, __m128i low_weights, __m128i high_weights) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i whole = _mm_set1_epi16(256);
    const auto half = [&](__m128i a16, __m128i b16, __m128i weights) {
        const __m128i kept = _mm_mullo_epi16(a16, _mm_sub_epi16(whole, weights));
        return _mm_srli_epi16(_mm_add_epi16(kept, _mm_mullo_epi16(b16, weights)), 8);
    };
    const __m128i low = half(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), low_weights);
    const __m128i high = half(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), high_weights);
    return _mm_packus_epi16(low, high);
}

// Four texels' weights (0 to 256, one a 32-bit lane) spread over their channels' lanes.
inline void spread_weights(__m128i weights, __m128i& low, __m128i& high) {
    const __m128i pairs = _mm_packs_epi32(weights, weights);   // w0 w1 w2 w3 w0 w1 w2 w3
    const __m128i doubled = _mm_unpacklo_epi16(pairs, pairs);  // w0 w0 w1 w1 w2 w2 w3 w3
    low = _mm_unpacklo_epi32(doubled, doubled);
    high = _mm_unpackhi_epi32(doubled, doubled);
}
#endif

#ifdef QUILLMOOR_WIDE_ROWS
namespace wide {

// A channel's mix in 16-bit lanes, as mix4's.
[[gnu::target("avx2")]] inline __m256i mix_channels(__m256i a16, __m256i b16, __m256i weights) {
    const __m256i kept = _mm256_mullo_epi16(a16, _mm256_sub_epi16(_mm256_set1_epi16(256), weights));
    return _mm256_srli_epi16(_mm256_add_epi16(kept, _mm256_mullo_epi16(b16, weights)), 8);
}

// `mix4` in lanes twice as wide: each 128-bit half of the lanes as mix4 takes it.
[[gnu::target("avx2")]] inline __m256i mix8(__m256i a, __m256i b, __m256i low_weights,
                                            __m256i high_weights) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low =
        mix_channels(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), low_weights);
    const __m256i high =
        mix_channels(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), high_weights);
    return _mm256_packus_epi16(low, high);
}

[[gnu::target("avx2")]] inline int mix_rows(const std::uint32_t* upper, const std::uint32_t* lower,
                                            std::uint32_t weight, int first, int last,
                                            std::uint32_t* out) {
    const __m256i weights = _mm256_set1_epi16(static_cast<short>(weight));
    int c = first;
    for (; c + 8 <= last; c += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper + c));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower + c));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + c), mix8(a, b, weights, weights));
    }
    return c;
}

[[gnu::target("avx2")]] inline int mix_columns(const std::uint32_t* texels, const int* columns,
                                               const int* weights, int count, std::uint32_t* row) {
    const __m256i zero = _mm256_setzero_si256();
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + x));
        const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + x));
        // A weight of 0 reads its own texel again in place of the one after it.
        const __m256i after = _mm256_sub_epi32(at, _mm256_cmpgt_epi32(w, zero));
        const auto* base = reinterpret_cast<const int*>(texels);
        const __m256i a = _mm256_i32gather_epi32(base, at, 4);
        const __m256i b = _mm256_i32gather_epi32(base, after, 4);
        const __m256i pairs = _mm256_packs_epi32(w, w);
        const __m256i doubled = _mm256_unpacklo_epi16(pairs, pairs);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x),
                            mix8(a, b, _mm256_unpacklo_epi32(doubled, doubled),
                                 _mm256_unpackhi_epi32(doubled, doubled)));
    }
    return x;
}

}  // namespace wide
#endif

// out[c] = mix(upper[c], lower[c], weight) for c in [first, last).
inline void mix_rows(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t weight,
                     int first, int last, std::uint32_t* out) {
    int c = first;
#ifdef QUILLMOOR_WIDE_ROWS
    if (wide_rows) c = wide::mix_rows(upper, lower, weight, first, last, out);
#endif
#ifdef __SSE2__
    const __m128i weights = _mm_set1_epi16(static_cast<short>(weight));
    for (; c + 4 <= last; c += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + c));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + c));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c), mix4(a, b, weights, weights));
    }
#endif
    for (; c < last; ++c)
        out[c] = mix(upper[c], lower[c], weight);
}

// row[x] = the texel at columns[x] mixed with the one after it by weights[x]; a weight of 0
// takes the texel alone, and never reads the one after it, which may lie past the row.
inline void mix_columns(const std::uint32_t* texels, const int* columns, const int* weights,
                        int count, std::uint32_t* row) {
    int x = 0;
#ifdef QUILLMOOR_WIDE_ROWS
    if (wide_rows) x = wide::mix_columns(texels, columns, weights, count, row);
#endif
#ifdef __SSE2__
    const auto next = [&](int i) { return texels[columns[i] + (weights[i] != 0 ? 1 : 0)]; };
    for (; x + 4 <= count; x += 4) {
        const __m128i a = _mm_set_epi32(
            static_cast<int>(texels[columns[x + 3]]), static_cast<int>(texels[columns[x + 2]]),
            static_cast<int>(texels[columns[x + 1]]), static_cast<int>(texels[columns[x]]));
        const __m128i b =
            _mm_set_epi32(static_cast<int>(next(x + 3)), static_cast<int>(next(x + 2)),
                          static_cast<int>(next(x + 1)), static_cast<int>(next(x)));
        __m128i low, high;
        spread_weights(_mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + x)), low, high);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), mix4(a, b, low, high));
    }
#endif
    for (; x < count; ++x) {
        const int column = columns[x];
        const int weight = weights[x];
        row[x] = weight == 0
                     ? texels[column]
                     : mix(texels[column], texels[column + 1], static_cast<std::uint32_t>(weight));
    }
}

}  // namespace engine::detail::pixel_rows
