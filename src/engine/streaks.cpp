// One texel row stretched down over many pixel rows with additive blending, written straight
// into the headless screen: the renderer would blend it pixel by pixel at the cost of several
// full-screen copies, where here every pixel row adds the same precomputed row at once.
#include "engine/streaks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/batch.h"
#include "engine/internal.h"
#include "engine/render.h"

namespace engine::detail {

namespace {

// What one texel adds to a pixel, worked out as the renderer's additive blend does:
// colour = texel x tint / 255, alpha = texel alpha x tint alpha / 255, added = colour x alpha / 255.
std::uint32_t added(const std::uint8_t* rgba, SDL_Color tint) {
    const unsigned alpha = rgba[3] * tint.a / 255u;
    const unsigned r = rgba[0] * tint.r / 255u * alpha / 255u;
    const unsigned g = rgba[1] * tint.g / 255u * alpha / 255u;
    const unsigned b = rgba[2] * tint.b / 255u * alpha / 255u;
    return r << 16 | g << 8 | b;  // the screen's A R G B, adding nothing to alpha
}

void add_row(std::uint32_t* pixels, const std::uint32_t* row, int count) {
    int i = 0;
#ifdef __SSE2__
    for (; i + 4 <= count; i += 4) {
        const __m128i sum = _mm_adds_epu8(_mm_loadu_si128(reinterpret_cast<__m128i*>(pixels + i)),
                                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), sum);
    }
#endif
    for (; i < count; ++i) {
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const unsigned sum = (pixels[i] >> shift & 0xFFu) + (row[i] >> shift & 0xFFu);
            out |= std::min(sum, 255u) << shift;
        }
        pixels[i] = out;
    }
}

}  // namespace

bool draw_streaks(const Texture& picture, const SourceRect& source, const Quad& quad) {
    State& s = state();
    const SDL_Rect& clip = render().clip_rect;
    SDL_Surface* screen = s.offscreen;
    if (!s.headless || render().target || !screen || screen->format->format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    const int left = std::max(clip.x, static_cast<int>(std::lround(quad.x[0])));
    const int right = std::min(clip.x + clip.w, static_cast<int>(std::lround(quad.x[1])));
    const int top = std::max(clip.y, static_cast<int>(std::lround(quad.y[0])));
    const int bottom = std::min(clip.y + clip.h, static_cast<int>(std::lround(quad.y[3])));
    if (left >= right || top >= bottom) return true;
    if (!s.rasterise_screen) return true;
    // The same texel row for every pixel row; each pixel's texel is the one under its centre.
    const int texel_row = std::clamp(static_cast<int>(source.y), 0, picture.height - 1);
    const float texels_per_pixel = source.w / (quad.x[1] - quad.x[0]);
    static std::vector<std::uint32_t> row;
    row.resize(static_cast<std::size_t>(right - left));
    const std::uint8_t* texels = picture.pixels.data() + static_cast<std::size_t>(texel_row) * picture.width * 4;
    for (int x = left; x < right; ++x) {
        const float u = source.x + (static_cast<float>(x) + 0.5f - quad.x[0]) * texels_per_pixel;
        const int texel = std::clamp(static_cast<int>(std::floor(u)), 0, picture.width - 1);
        row[static_cast<std::size_t>(x - left)] = added(texels + texel * 4, quad.colour[0]);
    }
    // Everything queued before must be on the screen first.
    batch_submit();
    SDL_RenderFlush(s.renderer);
    for (int y = top; y < bottom; ++y) {
        auto* pixels = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(screen->pixels) +
                                                        static_cast<std::size_t>(y) * screen->pitch);
        add_row(pixels + left, row.data(), right - left);
    }
    return true;
}

}  // namespace engine::detail
