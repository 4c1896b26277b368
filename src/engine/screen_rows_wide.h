#pragma once
// The software screen's row arithmetic eight pixels at a time, on processors with AVX2: the
// same sums as the four-wide rows of screen_rows.h in lanes twice as wide, so that both give
// the same pixels. The last pixels of a row, fewer than eight, are read and written through a
// mask: a particle's short rows cost no pixel by pixel ends. The build runs on any x86-64:
// these are compiled for AVX2 alone and called only where the processor has it.
#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QUILLMOOR_WIDE_ROWS 1
#endif

namespace engine::detail::pixel_rows {

#ifdef QUILLMOOR_WIDE_ROWS

inline bool processor_has_avx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

// On where the processor has AVX2; a test turns it off to compare the two.
inline bool wide_rows = processor_has_avx2();

namespace wide {

using Pixels = __m256i;

[[gnu::target("avx2")]] inline Pixels load(const std::uint32_t* at) {
    return _mm256_loadu_si256(reinterpret_cast<const Pixels*>(at));
}

[[gnu::target("avx2")]] inline void store(std::uint32_t* at, Pixels pixels) {
    _mm256_storeu_si256(reinterpret_cast<Pixels*>(at), pixels);
}

// The lanes of the first `count` pixels, 0 < count < 8.
[[gnu::target("avx2")]] inline Pixels first_lanes(int count) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

[[gnu::target("avx2")]] inline Pixels load_part(const std::uint32_t* at, Pixels lanes) {
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(at), lanes);
}

[[gnu::target("avx2")]] inline void store_part(std::uint32_t* at, Pixels lanes, Pixels pixels) {
    _mm256_maskstore_epi32(reinterpret_cast<int*>(at), lanes, pixels);
}

// Each pixel's alpha (the top byte) in all four of its 16-bit lanes.
[[gnu::target("avx2")]] inline Pixels alpha_lanes(Pixels lanes) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(lanes, _MM_SHUFFLE(3, 3, 3, 3)),
                                  _MM_SHUFFLE(3, 3, 3, 3));
}

// The pixel below, in 16-bit lanes, scaled by what the texel leaves of it.
[[gnu::target("avx2")]] inline Pixels left_of(Pixels below, Pixels texels) {
    return _mm256_srli_epi16(_mm256_mullo_epi16(below, alpha_lanes(texels)), 8);
}

// 16-bit lanes times factor / 255, rounded down: (t + 1 + t / 256) / 256 for a product t of
// two bytes.
[[gnu::target("avx2")]] inline Pixels over_255(Pixels lanes, Pixels factor) {
    const Pixels product = _mm256_mullo_epi16(lanes, factor);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(product, _mm256_set1_epi16(1)),
                                              _mm256_srli_epi16(product, 8)),
                             8);
}

// What each row does to eight pixels at once; the rows below run it over whole groups of eight
// and once over the few pixels left, read and written through a mask.

// Four 16-bit factors a pixel, in the order of its channels in memory: B G R A.
[[gnu::target("avx2")]] inline Pixels tint_factors(std::uint32_t red, std::uint32_t green,
                                                   std::uint32_t blue, std::uint32_t alpha) {
    return _mm256_set1_epi64x(static_cast<long long>(
        std::uint64_t{alpha} << 48 | std::uint64_t{red} << 32 | std::uint64_t{green} << 16 | blue));
}

[[gnu::target("avx2")]] inline Pixels tinted(Pixels texels, Pixels factors) {
    const Pixels zero = _mm256_setzero_si256();
    const Pixels low =
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(texels, zero), factors), 8);
    const Pixels high =
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(texels, zero), factors), 8);
    // 255 - alpha is alpha with its bits flipped.
    return _mm256_xor_si256(_mm256_packus_epi16(low, high),
                            _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

[[gnu::target("avx2")]] inline Pixels added(Pixels below, Pixels texels) {
    return _mm256_adds_epu8(below, _mm256_and_si256(texels, _mm256_set1_epi32(0x00FFFFFF)));
}

// Texels clear through (what is left below is 255) keep the pixel below.
[[gnu::target("avx2")]] inline Pixels clear_lanes(Pixels texels) {
    const Pixels alpha_byte = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    return _mm256_cmpeq_epi32(_mm256_and_si256(texels, alpha_byte), alpha_byte);
}

[[gnu::target("avx2")]] inline Pixels blended(Pixels below, Pixels texels) {
    const Pixels zero = _mm256_setzero_si256();
    const Pixels alpha_byte = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const Pixels kept = _mm256_packus_epi16(
        left_of(_mm256_unpacklo_epi8(below, zero), _mm256_unpacklo_epi8(texels, zero)),
        left_of(_mm256_unpackhi_epi8(below, zero), _mm256_unpackhi_epi8(texels, zero)));
    const Pixels over = _mm256_or_si256(
        _mm256_adds_epu8(_mm256_andnot_si256(alpha_byte, texels), kept), alpha_byte);
    return _mm256_blendv_epi8(over, below, clear_lanes(texels));
}

[[gnu::target("avx2")]] inline Pixels filled(Pixels below, Pixels factor, Pixels colour) {
    const Pixels zero = _mm256_setzero_si256();
    const Pixels kept = _mm256_packus_epi16(over_255(_mm256_unpacklo_epi8(below, zero), factor),
                                            over_255(_mm256_unpackhi_epi8(below, zero), factor));
    return _mm256_adds_epu8(kept, colour);
}

[[gnu::target("avx2")]] inline void tint_row(const std::uint32_t* from, std::uint32_t* to,
                                             int count, std::uint32_t red, std::uint32_t green,
                                             std::uint32_t blue, std::uint32_t alpha,
                                             bool untinted) {
    const Pixels alpha_byte = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const Pixels factors = tint_factors(red, green, blue, alpha);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const Pixels texels = load(from + i);
        store(to + i, untinted ? _mm256_xor_si256(texels, alpha_byte) : tinted(texels, factors));
    }
    if (i == count) return;
    const Pixels lanes = first_lanes(count - i);
    const Pixels texels = load_part(from + i, lanes);
    store_part(to + i, lanes,
               untinted ? _mm256_xor_si256(texels, alpha_byte) : tinted(texels, factors));
}

// Eight pixels whose texels add nothing (additive) or leave all of the pixel below (blended)
// are left unread and unwritten: a glow's or a sparkle's clear edges cost a test.
[[gnu::target("avx2")]] inline void add_row(std::uint32_t* pixels, const std::uint32_t* row,
                                            int count) {
    const Pixels colour_only = _mm256_set1_epi32(0x00FFFFFF);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const Pixels texels = load(row + i);
        if (_mm256_testz_si256(texels, colour_only)) continue;
        store(pixels + i, added(load(pixels + i), texels));
    }
    if (i == count) return;
    const Pixels lanes = first_lanes(count - i);
    store_part(pixels + i, lanes, added(load_part(pixels + i, lanes), load_part(row + i, lanes)));
}

[[gnu::target("avx2")]] inline void blend_row(std::uint32_t* pixels, const std::uint32_t* row,
                                              int count) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const Pixels texels = load(row + i);
        if (_mm256_movemask_epi8(clear_lanes(texels)) == -1) continue;
        store(pixels + i, blended(load(pixels + i), texels));
    }
    if (i == count) return;
    const Pixels lanes = first_lanes(count - i);
    store_part(pixels + i, lanes, blended(load_part(pixels + i, lanes), load_part(row + i, lanes)));
}

[[gnu::target("avx2")]] inline void fill_row(std::uint32_t* pixels, int count, std::uint32_t colour,
                                             std::uint32_t left) {
    const Pixels factor = _mm256_set1_epi16(static_cast<short>(left));
    const Pixels added = _mm256_set1_epi32(static_cast<int>(colour | 0xFF000000u));
    int i = 0;
    for (; i + 8 <= count; i += 8)
        store(pixels + i, filled(load(pixels + i), factor, added));
    if (i == count) return;
    const Pixels lanes = first_lanes(count - i);
    store_part(pixels + i, lanes, filled(load_part(pixels + i, lanes), factor, added));
}

// Gathers the texels under eight pixels by their columns, the lanes beyond a row's end empty.
[[gnu::target("avx2")]] inline Pixels gathered(const std::uint32_t* texels, const int* columns,
                                               Pixels lanes) {
    const Pixels at = _mm256_maskload_epi32(columns, lanes);
    return _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), reinterpret_cast<const int*>(texels),
                                       at, lanes, 4);
}

// A row of a picture copied smaller, gathered, tinted and blended or added in one pass: its
// texels are read once for the row and never written out in between.
[[gnu::target("avx2")]] inline void write_gathered(std::uint32_t* pixels,
                                                   const std::uint32_t* texels, const int* columns,
                                                   int count, std::uint32_t red,
                                                   std::uint32_t green, std::uint32_t blue,
                                                   std::uint32_t alpha, bool untinted, bool add) {
    const Pixels factors = tint_factors(red, green, blue, alpha);
    const Pixels alpha_byte = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const Pixels colour_only = _mm256_set1_epi32(0x00FFFFFF);
    const Pixels all = _mm256_set1_epi32(-1);
    for (int i = 0; i < count; i += 8) {
        const Pixels lanes = count - i >= 8 ? all : first_lanes(count - i);
        Pixels row = gathered(texels, columns + i, lanes);
        row = untinted ? _mm256_xor_si256(row, alpha_byte) : tinted(row, factors);
        if (add ? _mm256_testz_si256(row, colour_only)
                : _mm256_movemask_epi8(clear_lanes(row)) == -1) {
            continue;
        }
        const Pixels below = load_part(pixels + i, lanes);
        store_part(pixels + i, lanes, add ? added(below, row) : blended(below, row));
    }
}

}  // namespace wide

#endif

}  // namespace engine::detail::pixel_rows
