#pragma once
// A row of a picture copied smaller, gathered, tinted and written sixteen pixels at a time on
// processors with AVX-512 (its byte and word arithmetic): the sums of the eight-wide row in
// lanes twice as wide again, so that both give the same pixels. A search's hundreds of sparks
// are copies of this kind. Compiled for AVX-512 alone and called only where the processor has
// it.
#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QUILLMOOR_WIDEST_ROWS 1
#endif

namespace engine::detail::pixel_rows {

#ifdef QUILLMOOR_WIDEST_ROWS

inline bool processor_has_avx512() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
}

// On where the processor has AVX-512; a test turns it off to compare.
inline bool widest_rows = processor_has_avx512();

namespace widest {

using Pixels = __m512i;

#define QUILLMOOR_AVX512 gnu::target("avx512f,avx512bw")

[[QUILLMOOR_AVX512]] inline Pixels alpha_lanes(Pixels lanes) {
    return _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(lanes, _MM_SHUFFLE(3, 3, 3, 3)),
                                  _MM_SHUFFLE(3, 3, 3, 3));
}

[[QUILLMOOR_AVX512]] inline Pixels tinted(Pixels texels, Pixels factors) {
    const Pixels zero = _mm512_setzero_si512();
    const Pixels low =
        _mm512_srli_epi16(_mm512_mullo_epi16(_mm512_unpacklo_epi8(texels, zero), factors), 8);
    const Pixels high =
        _mm512_srli_epi16(_mm512_mullo_epi16(_mm512_unpackhi_epi8(texels, zero), factors), 8);
    return _mm512_xor_si512(_mm512_packus_epi16(low, high),
                            _mm512_set1_epi32(static_cast<int>(0xFF000000u)));
}

[[QUILLMOOR_AVX512]] inline Pixels left_of(Pixels below, Pixels texels) {
    return _mm512_srli_epi16(_mm512_mullo_epi16(below, alpha_lanes(texels)), 8);
}

[[QUILLMOOR_AVX512]] inline Pixels blended(Pixels below, Pixels texels) {
    const Pixels zero = _mm512_setzero_si512();
    const Pixels alpha_byte = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    const Pixels kept = _mm512_packus_epi16(
        left_of(_mm512_unpacklo_epi8(below, zero), _mm512_unpacklo_epi8(texels, zero)),
        left_of(_mm512_unpackhi_epi8(below, zero), _mm512_unpackhi_epi8(texels, zero)));
    const Pixels colour = _mm512_and_si512(texels, _mm512_set1_epi32(0x00FFFFFF));
    return _mm512_or_si512(_mm512_adds_epu8(colour, kept), alpha_byte);
}

[[QUILLMOOR_AVX512]] inline __mmask16 first_lanes(int n) {
    return n >= 16 ? __mmask16{0xFFFF} : static_cast<__mmask16>((1u << n) - 1);
}

// The texels under n pixels (0 < n <= 16) by their columns, which run one way. Where the n
// columns lie within 32 texels, as in a copy grown or at half its size or more, the texels are
// read side by side and picked out of two registers, without the processor's slower gather; no
// texel past the last column is read. Lanes past n are zero.
[[QUILLMOOR_AVX512]] inline Pixels picked(const std::uint32_t* texels, const int* columns, int n) {
    const __mmask16 lanes = first_lanes(n);
    const Pixels at = _mm512_maskz_loadu_epi32(lanes, columns);
    const int first = columns[0];
    const int last = columns[n - 1];
    // At the picture's own size the texels lie side by side, as they are read.
    const Pixels side_by_side =
        _mm512_add_epi32(_mm512_set1_epi32(first),
                         _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
    if (_mm512_mask_cmpeq_epi32_mask(lanes, at, side_by_side) == lanes) {
        return _mm512_maskz_loadu_epi32(lanes, texels + first);
    }
    const int lowest = first < last ? first : last;
    const int needed = (first < last ? last : first) - lowest + 1;
    if (needed > 32) {
        return _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), lanes, at, texels, 4);
    }
    const Pixels low = _mm512_maskz_loadu_epi32(first_lanes(needed), texels + lowest);
    const Pixels high =
        _mm512_maskz_loadu_epi32(first_lanes(needed > 16 ? needed - 16 : 0), texels + lowest + 16);
    const Pixels picked =
        _mm512_permutex2var_epi32(low, _mm512_sub_epi32(at, _mm512_set1_epi32(lowest)), high);
    return _mm512_maskz_mov_epi32(lanes, picked);
}

// The texels under a row's pixels by their columns, sixteen at a time.
[[QUILLMOOR_AVX512]] inline void gather_row(const std::uint32_t* texels, const int* columns,
                                            int count, std::uint32_t* row) {
    for (int i = 0; i < count; i += 16) {
        const int n = count - i >= 16 ? 16 : count - i;
        _mm512_mask_storeu_epi32(row + i, first_lanes(n), picked(texels, columns + i, n));
    }
}

// As wide::write_gathered: a pixel whose texel adds nothing or is clear is not written at all.
[[QUILLMOOR_AVX512]] inline void write_gathered(std::uint32_t* pixels, const std::uint32_t* texels,
                                                const int* columns, int count, std::uint32_t red,
                                                std::uint32_t green, std::uint32_t blue,
                                                std::uint32_t alpha, bool untinted, bool add) {
    const Pixels factors = _mm512_set1_epi64(static_cast<long long>(
        std::uint64_t{alpha} << 48 | std::uint64_t{red} << 32 | std::uint64_t{green} << 16 | blue));
    const Pixels alpha_byte = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    const Pixels colour_only = _mm512_set1_epi32(0x00FFFFFF);
    for (int i = 0; i < count; i += 16) {
        const int n = count - i >= 16 ? 16 : count - i;
        Pixels row = picked(texels, columns + i, n);
        row = untinted ? _mm512_xor_si512(row, alpha_byte) : tinted(row, factors);
        const __mmask16 shows =
            add ? _mm512_test_epi32_mask(row, colour_only)
                : _mm512_cmpneq_epi32_mask(_mm512_and_si512(row, alpha_byte), alpha_byte);
        const __mmask16 written = first_lanes(n) & shows;
        if (!written) continue;
        const Pixels below = _mm512_maskz_loadu_epi32(written, pixels + i);
        const Pixels out =
            add ? _mm512_adds_epu8(below, _mm512_and_si512(row, colour_only)) : blended(below, row);
        _mm512_mask_storeu_epi32(pixels + i, written, out);
    }
}

// Texels added over a row of pixels, sixteen at a time: lanes whose texels add nothing are left
// unread and unwritten, as the eight-wide row leaves its groups of eight.
[[QUILLMOOR_AVX512]] inline void add_row(std::uint32_t* pixels, const std::uint32_t* row,
                                         int count) {
    const Pixels colour_only = _mm512_set1_epi32(0x00FFFFFF);
    for (int i = 0; i < count; i += 16) {
        const int n = count - i >= 16 ? 16 : count - i;
        const Pixels texels = _mm512_maskz_loadu_epi32(first_lanes(n), row + i);
        const __mmask16 written = _mm512_test_epi32_mask(texels, colour_only);
        if (!written) continue;
        const Pixels below = _mm512_maskz_loadu_epi32(written, pixels + i);
        _mm512_mask_storeu_epi32(pixels + i, written,
                                 _mm512_adds_epu8(below, _mm512_and_si512(texels, colour_only)));
    }
}

// Texels blended over a row of pixels, sixteen at a time: clear texels leave their pixels unread
// and unwritten.
[[QUILLMOOR_AVX512]] inline void blend_row(std::uint32_t* pixels, const std::uint32_t* row,
                                           int count) {
    const Pixels alpha_byte = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    for (int i = 0; i < count; i += 16) {
        const int n = count - i >= 16 ? 16 : count - i;
        const Pixels texels = _mm512_maskz_loadu_epi32(first_lanes(n), row + i);
        const __mmask16 written =
            first_lanes(n) &
            _mm512_cmpneq_epi32_mask(_mm512_and_si512(texels, alpha_byte), alpha_byte);
        if (!written) continue;
        const Pixels below = _mm512_maskz_loadu_epi32(written, pixels + i);
        _mm512_mask_storeu_epi32(pixels + i, written, blended(below, texels));
    }
}

#undef QUILLMOOR_AVX512

}  // namespace widest

#endif

}  // namespace engine::detail::pixel_rows
