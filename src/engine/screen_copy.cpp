// Upright copies written straight into the headless screen. SDL's software renderer blends a
// tinted or scaled copy pixel by pixel in general code, at several times the cost of an
// untinted copy at its own size (which it is left to do); here a row of the picture is tinted and
// premultiplied once for every screen row that shows it, and each pixel then costs an add
// (additive) or a multiply and an add (blended).
#include "engine/screen_copy.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/internal.h"
#include "engine/render.h"
#include "engine/texture_gpu.h"

namespace engine::detail {

namespace {

// What a copy's tint does to the premultiplied texels: each colour channel and the alpha
// scaled by a factor out of 256.
struct Tint {
    std::uint32_t red, green, blue, alpha;
    bool white;
};

Tint tint_of(SDL_Color colour) {
    const auto factor = [&](unsigned channel) {
        return channel * colour.a / 255u + (channel * colour.a >= 255u ? 1u : 0u);
    };
    return {factor(colour.r), factor(colour.g), factor(colour.b), colour.a + (colour.a ? 1u : 0u),
            colour.r == 255 && colour.g == 255 && colour.b == 255};
}

// A premultiplied texel under the tint, in the screen's A R G B order, with what is left of
// the pixel below, 255 - alpha, in the top byte.
std::uint32_t tinted(std::uint32_t premultiplied, const Tint& tint) {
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

const std::vector<std::uint32_t>& premultiplied_of(const Texture& picture) {
    TextureGpu& gpu = *picture.gpu;
    if (gpu.target && gpu.pixels_stale) {
        // Read back once for every time something was drawn into it.
        read_back(const_cast<Texture&>(picture));
        gpu.premultiplied.clear();
        gpu.pixels_stale = false;
    }
    std::vector<std::uint32_t>& out = gpu.premultiplied;
    if (out.empty()) {
        out.resize(picture.pixels.size() / 4);
        const std::uint8_t* rgba = picture.pixels.data();
        for (std::size_t i = 0; i < out.size(); ++i, rgba += 4) {
            const unsigned a = rgba[3];
            out[i] = a << 24 | (rgba[0] * a / 255u) << 16 | (rgba[1] * a / 255u) << 8 |
                     rgba[2] * a / 255u;
        }
    }
    return out;
}

void add_row(std::uint32_t* pixels, const std::uint32_t* row, int count) {
    int i = 0;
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
void blend_row(std::uint32_t* pixels, const std::uint32_t* row, int count) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t texel = row[i];
        const std::uint32_t left = texel >> 24;
        if (left == 255) continue;
        const std::uint32_t below = pixels[i];
        const std::uint32_t red_blue = ((below & 0xFF00FFu) * left >> 8) & 0xFF00FFu;
        const std::uint32_t green = ((below & 0x00FF00u) * left >> 8) & 0x00FF00u;
        pixels[i] = 0xFF000000u | ((texel & 0xFFFFFFu) + red_blue + green);
    }
}

// Opaque: the picture's colour replaces the pixel below (its alpha is 255: nothing is left).
void cover_row(std::uint32_t* pixels, const std::uint32_t* row, int count) {
    for (int i = 0; i < count; ++i) {
        pixels[i] = row[i] | 0xFF000000u;
    }
}

// The colour of a top-to-bottom gradient at a pixel row's centre.
SDL_Color colour_at(const Quad& quad, float y) {
    const float t = std::clamp((y - quad.y[0]) / (quad.y[3] - quad.y[0]), 0.0f, 1.0f);
    const SDL_Color& a = quad.colour[0];
    const SDL_Color& b = quad.colour[3];
    const auto mix = [t](Uint8 from, Uint8 to) {
        return static_cast<Uint8>(std::lround(from + (to - from) * t));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

// The texel under each pixel centre of first..last (pixels), clamped to the picture.
void texels_under(float q0, float q1, float src0, float src_len, int first, int last, int size,
                  std::vector<int>& out) {
    const float per_pixel = src_len / (q1 - q0);
    out.resize(static_cast<std::size_t>(last - first));
    for (int p = first; p < last; ++p) {
        const float t = src0 + (static_cast<float>(p) + 0.5f - q0) * per_pixel;
        out[static_cast<std::size_t>(p - first)] =
            std::clamp(static_cast<int>(std::floor(t)), 0, size - 1);
    }
}

}  // namespace

CopyTarget copy_target() {
    const State& s = state();
    SDL_Surface* screen = s.offscreen;
    if (!s.headless || !render().software || render().target || !screen ||
        screen->format->format != SDL_PIXELFORMAT_ARGB8888) {
        return {};
    }
    return {screen, s.rasterise_screen};
}

void draw_copy(SDL_Surface* screen, const Texture& picture, const SourceRect& source,
               SDL_BlendMode blend, const Quad& quad) {
    const SDL_Rect& clip = render().clip_rect;
    const int left = std::max(clip.x, static_cast<int>(std::lround(quad.x[0])));
    const int right = std::min(clip.x + clip.w, static_cast<int>(std::lround(quad.x[1])));
    const int top = std::max(clip.y, static_cast<int>(std::lround(quad.y[0])));
    const int bottom = std::min(clip.y + clip.h, static_cast<int>(std::lround(quad.y[3])));
    if (left >= right || top >= bottom) return;
    static std::vector<int> columns;
    static std::vector<int> rows;
    static std::vector<std::uint32_t> row;
    texels_under(quad.x[0], quad.x[1], source.x, source.w, left, right, picture.width, columns);
    texels_under(quad.y[0], quad.y[3], source.y, source.h, top, bottom, picture.height, rows);
    row.resize(columns.size());
    // Everything queued before must be on the screen first.
    batch_submit();
    SDL_RenderFlush(state().renderer);
    const int count = right - left;
    const std::uint32_t* premultiplied = premultiplied_of(picture).data();
    const bool gradient = std::bit_cast<std::uint32_t>(quad.colour[0]) !=
                          std::bit_cast<std::uint32_t>(quad.colour[3]);
    Tint tint = tint_of(quad.colour[0]);
    int prepared_row = -1;
    for (int y = top; y < bottom; ++y) {
        const int texel_row = rows[static_cast<std::size_t>(y - top)];
        if (gradient) {
            tint = tint_of(colour_at(quad, static_cast<float>(y) + 0.5f));
            prepared_row = -1;
        }
        if (texel_row != prepared_row) {
            const std::uint32_t* texels =
                premultiplied + static_cast<std::size_t>(texel_row) * picture.width;
            for (std::size_t x = 0; x < columns.size(); ++x) {
                row[x] = tinted(texels[columns[x]], tint);
            }
            prepared_row = texel_row;
        }
        auto* pixels =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(screen->pixels) +
                                             static_cast<std::size_t>(y) * screen->pitch) +
            left;
        if (blend == SDL_BLENDMODE_ADD) {
            add_row(pixels, row.data(), count);
        } else if (blend == SDL_BLENDMODE_BLEND) {
            blend_row(pixels, row.data(), count);
        } else {
            cover_row(pixels, row.data(), count);
        }
    }
}

}  // namespace engine::detail
