#pragma once
// The arithmetic of a row of the software screen's copies: premultiplying a picture's texels,
// tinting them, and adding, blending, filling or covering a row of screen pixels with them,
// four pixels at a time where SSE2 is there, eight where AVX2 is (screen_rows_wide.h). Inline,
// for the copies' inner loops.
#include <SDL.h>

#include <cstddef>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/screen_rows_wide.h"
#include "engine/screen_rows_widest.h"

namespace engine::detail::pixel_rows {

// What a copy's tint does to the premultiplied texels: each colour channel and the alpha
// scaled by a factor out of 256.
struct Tint {
    std::uint32_t red, green, blue, alpha;
    bool white;
};

inline bool white_at_full_alpha(const Tint& tint) {
    return tint.white && tint.alpha == 256;
}

inline Tint tint_of(SDL_Color colour) {
    const auto factor = [&](unsigned channel) {
        return channel * colour.a / 255u + (channel * colour.a >= 255u ? 1u : 0u);
    };
    return {factor(colour.r), factor(colour.g), factor(colour.b), colour.a + (colour.a ? 1u : 0u),
            colour.r == 255 && colour.g == 255 && colour.b == 255};
}

// A premultiplied texel under the tint, in the screen's A R G B order, with what is left of
// the pixel below, 255 - alpha, in the top byte.
inline std::uint32_t tinted(std::uint32_t premultiplied, const Tint& tint) {
    const std::uint32_t left = 255u - ((premultiplied >> 24) * tint.alpha >> 8);
    if (tint.white) {
        const std::uint32_t red_blue = ((premultiplied & 0xFF00FFu) * tint.alpha >> 8) & 0xFF00FFu;
        const std::uint32_t green = ((premultiplied & 0x00FF00u) * tint.alpha >> 8) & 0x00FF00u;
        return left << 24 | red_blue | green;
    }
    const std::uint32_t r = (premultiplied >> 16 & 0xFFu) * tint.red >> 8;
    const std::uint32_t g = (premultiplied >> 8 & 0xFFu) * tint.green >> 8;
    const std::uint32_t b = (premultiplied & 0xFFu) * tint.blue >> 8;
    return left << 24 | r << 16 | g << 8 | b;
}

// R G B A texels premultiplied by their alpha, into A R G B words. Every channel is
// channel x alpha / 255 rounded down, which (t + 1 + t / 256) / 256 gives exactly for any
// product t of two bytes.
inline void premultiply(const std::uint8_t* rgba, std::uint32_t* out, std::size_t count) {
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i alpha_byte = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const auto half = [&](__m128i texels) {
        const __m128i alpha = _mm_shufflehi_epi16(
            _mm_shufflelo_epi16(texels, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i product = _mm_mullo_epi16(texels, alpha);
        const __m128i divided = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(product, one), _mm_srli_epi16(product, 8)), 8);
        // R G B A lanes into B G R A, the byte order of an A R G B word.
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(divided, _MM_SHUFFLE(3, 0, 1, 2)),
                                   _MM_SHUFFLE(3, 0, 1, 2));
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + i * 4));
        const __m128i colours = _mm_packus_epi16(half(_mm_unpacklo_epi8(texels, zero)),
                                                 half(_mm_unpackhi_epi8(texels, zero)));
        const __m128i words =
            _mm_or_si128(_mm_andnot_si128(alpha_byte, colours), _mm_and_si128(texels, alpha_byte));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), words);
    }
#endif
    for (; i < count; ++i) {
        const std::uint8_t* texel = rgba + i * 4;
        const unsigned a = texel[3];
        out[i] = a << 24 | (texel[0] * a / 255u) << 16 | (texel[1] * a / 255u) << 8 |
                 texel[2] * a / 255u;
    }
}

// The texel under each pixel of a screen row, four at a time; sixteen where AVX-512 is there.
inline void gather_row(const std::uint32_t* __restrict texels, const int* __restrict columns,
                       int count, std::uint32_t* __restrict row) {
#ifdef QUILLMOOR_WIDEST_ROWS
    if (widest_rows) {
        widest::gather_row(texels, columns, count, row);
        return;
    }
#endif
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        row[x] = texels[columns[x]];
        row[x + 1] = texels[columns[x + 1]];
        row[x + 2] = texels[columns[x + 2]];
        row[x + 3] = texels[columns[x + 3]];
    }
    for (; x < count; ++x) {
        row[x] = texels[columns[x]];
    }
}

// Texels under the tint, from one row into another or in place: what tinted() does, four at a
// time.
inline void tint_row(const std::uint32_t* from, std::uint32_t* to, int count, const Tint& tint) {
    int i = 0;
    // White at full alpha changes only the alpha into what is left below.
    const bool untinted = white_at_full_alpha(tint);
#ifdef QUILLMOOR_WIDE_ROWS
    if (wide_rows) {
        wide::tint_row(from, to, count, tint.red, tint.green, tint.blue, tint.alpha, untinted);
        return;
    }
#endif
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const auto lane = [](std::uint32_t factor) { return static_cast<short>(factor); };
    const __m128i factors =
        _mm_set_epi16(lane(tint.alpha), lane(tint.red), lane(tint.green), lane(tint.blue),
                      lane(tint.alpha), lane(tint.red), lane(tint.green), lane(tint.blue));
    const __m128i alpha_byte = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; untinted && i + 4 <= count; i += 4) {
        const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_xor_si128(texels, alpha_byte));
    }
    for (; i + 4 <= count; i += 4) {
        const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i low =
            _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(texels, zero), factors), 8);
        const __m128i high =
            _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(texels, zero), factors), 8);
        // 255 - alpha is alpha with its bits flipped.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                         _mm_xor_si128(_mm_packus_epi16(low, high), alpha_byte));
    }
#endif
    for (; i < count; ++i) {
        to[i] = untinted ? from[i] ^ 0xFF000000u : tinted(from[i], tint);
    }
}

inline void tint_row(std::uint32_t* row, int count, const Tint& tint) {
    tint_row(row, row, count, tint);
}

// A row of texels gathered by their columns, tinted and added or blended over the pixels in one
// pass where the wide rows are on, sixteen at a time where AVX-512 is there: the same pixels as
// gather_row, tint_row and add_row or blend_row in turn. False where they are off, and the row is
// to be made in those steps.
inline bool write_gathered(std::uint32_t* pixels, const std::uint32_t* texels, const int* columns,
                           int count, const Tint& tint, bool add) {
#ifdef QUILLMOOR_WIDEST_ROWS
    if (widest_rows) {
        widest::write_gathered(pixels, texels, columns, count, tint.red, tint.green, tint.blue,
                               tint.alpha, white_at_full_alpha(tint), add);
        return true;
    }
#endif
#ifdef QUILLMOOR_WIDE_ROWS
    if (!wide_rows) return false;
    wide::write_gathered(pixels, texels, columns, count, tint.red, tint.green, tint.blue,
                         tint.alpha, white_at_full_alpha(tint), add);
    return true;
#else
    return false;
#endif
}

inline void add_row(std::uint32_t* pixels, const std::uint32_t* row, int count) {
    int i = 0;
#ifdef QUILLMOOR_WIDEST_ROWS
    if (widest_rows) {
        widest::add_row(pixels, row, count);
        return;
    }
#endif
#ifdef QUILLMOOR_WIDE_ROWS
    if (wide_rows) {
        wide::add_row(pixels, row, count);
        return;
    }
#endif
#ifdef __SSE2__
    const __m128i colour_only = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= count; i += 4) {
        const __m128i add =
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)), colour_only);
        auto* at = reinterpret_cast<__m128i*>(pixels + i);
        _mm_storeu_si128(at, _mm_adds_epu8(_mm_loadu_si128(at), add));
    }
#endif
    for (; i < count; ++i) {
        std::uint32_t out = pixels[i] & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const unsigned sum = (pixels[i] >> shift & 0xFFu) + (row[i] >> shift & 0xFFu);
            out |= std::min(sum, 255u) << shift;
        }
        pixels[i] = out;
    }
}

// Over: the premultiplied colour plus the pixel below scaled by what the texel leaves of it.
// The two never carry into the next channel: the colour is at most the texel's alpha, and
// the pixel below is scaled to less than what is left.
inline void blend_row(std::uint32_t* pixels, const std::uint32_t* row, int count) {
    int i = 0;
#ifdef QUILLMOOR_WIDEST_ROWS
    if (widest_rows) {
        widest::blend_row(pixels, row, count);
        return;
    }
#endif
#ifdef QUILLMOOR_WIDE_ROWS
    if (wide_rows) {
        wide::blend_row(pixels, row, count);
        return;
    }
#endif
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha_byte = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const auto scaled = [](__m128i below, __m128i texels) {
        const __m128i left = _mm_shufflehi_epi16(
            _mm_shufflelo_epi16(texels, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        return _mm_srli_epi16(_mm_mullo_epi16(below, left), 8);
    };
    for (; i + 4 <= count; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(pixels + i);
        const __m128i below = _mm_loadu_si128(at);
        const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i kept = _mm_packus_epi16(
            scaled(_mm_unpacklo_epi8(below, zero), _mm_unpacklo_epi8(texels, zero)),
            scaled(_mm_unpackhi_epi8(below, zero), _mm_unpackhi_epi8(texels, zero)));
        const __m128i over =
            _mm_or_si128(_mm_adds_epu8(_mm_andnot_si128(alpha_byte, texels), kept), alpha_byte);
        // A clear texel leaves the pixel below as it was.
        const __m128i clear = _mm_cmpeq_epi32(_mm_and_si128(texels, alpha_byte), alpha_byte);
        _mm_storeu_si128(at,
                         _mm_or_si128(_mm_and_si128(clear, below), _mm_andnot_si128(clear, over)));
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t texel = row[i];
        const std::uint32_t left = texel >> 24;
        if (left == 255) continue;
        const std::uint32_t below = pixels[i];
        const std::uint32_t red_blue = ((below & 0xFF00FFu) * left >> 8) & 0xFF00FFu;
        const std::uint32_t green = ((below & 0x00FF00u) * left >> 8) & 0x00FF00u;
        pixels[i] = 0xFF000000u | ((texel & 0xFFFFFFu) + red_blue + green);
    }
}

// Over, rounded as the renderer's own blended copies of a tinted picture round: each channel of
// the pixel below, its alpha too, scaled by (255 - alpha) / 255 rounded down, plus the texel's.
// The texels are premultiplied, their alpha in the top byte; no channel's sum passes 255.
inline void blend_row_by_255(std::uint32_t* pixels, const std::uint32_t* row, int count) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i all = _mm_set1_epi16(255);
    // (t + 1 + t / 256) / 256 is t / 255 rounded down for any product t of two bytes.
    const auto kept = [&](__m128i below, __m128i texels) {
        const __m128i alpha = _mm_shufflehi_epi16(
            _mm_shufflelo_epi16(texels, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i product = _mm_mullo_epi16(below, _mm_sub_epi16(all, alpha));
        return _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(product, one), _mm_srli_epi16(product, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(pixels + i);
        const __m128i below = _mm_loadu_si128(at);
        const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i scaled =
            _mm_packus_epi16(kept(_mm_unpacklo_epi8(below, zero), _mm_unpacklo_epi8(texels, zero)),
                             kept(_mm_unpackhi_epi8(below, zero), _mm_unpackhi_epi8(texels, zero)));
        _mm_storeu_si128(at, _mm_adds_epu8(scaled, texels));
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t left = 255u - (row[i] >> 24);
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const std::uint32_t below = (pixels[i] >> shift & 0xFFu) * left / 255u;
            out |= (below + (row[i] >> shift & 0xFFu)) << shift;
        }
        pixels[i] = out;
    }
}

// A blended fill, as the renderer's own fills round: each channel of the pixel below scaled by
// (255 - alpha) / 255, rounded down, plus the colour's, itself premultiplied and rounded down.
inline void fill_row(std::uint32_t* pixels, int count, std::uint32_t colour, std::uint32_t left) {
    int i = 0;
#ifdef QUILLMOOR_WIDE_ROWS
    if (wide_rows) {
        wide::fill_row(pixels, count, colour, left);
        return;
    }
#endif
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i factor = _mm_set1_epi16(static_cast<short>(left));
    // The alpha byte saturates to 255; no colour channel's sum passes it.
    const __m128i added = _mm_set1_epi32(static_cast<int>(colour | 0xFF000000u));
    // (t + 1 + t / 256) / 256 is t / 255 rounded down for any product t of two bytes.
    const auto scaled = [&](__m128i below) {
        const __m128i product = _mm_mullo_epi16(below, factor);
        return _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(product, one), _mm_srli_epi16(product, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(pixels + i);
        const __m128i below = _mm_loadu_si128(at);
        const __m128i kept = _mm_packus_epi16(scaled(_mm_unpacklo_epi8(below, zero)),
                                              scaled(_mm_unpackhi_epi8(below, zero)));
        _mm_storeu_si128(at, _mm_adds_epu8(kept, added));
    }
#endif
    for (; i < count; ++i) {
        std::uint32_t out = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const std::uint32_t below = (pixels[i] >> shift & 0xFFu) * left / 255u;
            out |= (below + (colour >> shift & 0xFFu)) << shift;
        }
        pixels[i] = out;
    }
}

// Opaque: the picture's colour replaces the pixel below (its alpha is 255: nothing is left).
inline void cover_row(std::uint32_t* pixels, const std::uint32_t* row, int count) {
    int i = 0;
#ifdef __SSE2__
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_or_si128(texels, opaque));
    }
#endif
    for (; i < count; ++i) {
        pixels[i] = row[i] | 0xFF000000u;
    }
}

// Premultiplied texels mixed channel by channel: (256 - weight) / 256 of a and weight / 256 of
// b. No channel's sum passes 16 bits, so the pairs of channels never carry into each other.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t rb = ((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8;
    const std::uint32_t ag = ((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight;
    return (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
}

}  // namespace engine::detail::pixel_rows
