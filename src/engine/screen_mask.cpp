// The "set" colour mode's copies written straight into the software screen: a picture's alpha in
// one colour, such as a piece's black outline, which the renderer blends pixel by pixel in
// general code at many times the cost of a copy. Here each row is looked up from a table of the
// 256 alphas and blended four pixels at a time, rounded as the renderer rounds, so that the
// screen comes out the same to the bit. Only the copies whose pixels are sure to be the
// renderer's are taken: at the picture's own size, at whole pixels.
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/screen_copy.h"
#include "engine/screen_parts.h"
#include "engine/screen_rows.h"
#include "engine/texture_gpu.h"

namespace engine::detail {

namespace {

bool whole(float value) {
    return value == std::floor(value);
}

// What the renderer makes of a white texel of each alpha under the colour: the alpha scaled by
// the colour's, each channel the colour's premultiplied by that, all rounded down; A R G B.
void texels_of_alphas(SDL_Color colour, std::uint32_t (&texels)[256]) {
    for (std::uint32_t alpha = 0; alpha < 256; ++alpha) {
        const std::uint32_t a = alpha * colour.a / 255u;
        texels[alpha] = a << 24 | (colour.r * a / 255u) << 16 | (colour.g * a / 255u) << 8 |
                        colour.b * a / 255u;
    }
}

}  // namespace

bool copy_mask_onto_screen(const CopyTarget& target, const Texture& picture,
                           const SourceRect& source, SDL_BlendMode blend, const Quad& quad) {
    const bool one_colour = std::bit_cast<std::uint32_t>(quad.colour[0]) ==
                            std::bit_cast<std::uint32_t>(quad.colour[3]);
    const bool own_size = quad.x[1] - quad.x[0] == source.w && quad.y[3] - quad.y[0] == source.h;
    const bool at_whole_pixels =
        whole(quad.x[0]) && whole(quad.y[0]) && whole(source.x) && whole(source.y);
    const bool inside_picture = source.x >= 0 && source.y >= 0 &&
                                source.x + source.w <= static_cast<float>(picture.width) &&
                                source.y + source.h <= static_cast<float>(picture.height);
    // In white at full alpha the renderer blends with rounding of its own.
    const bool untinted = std::bit_cast<std::uint32_t>(quad.colour[0]) == 0xFFFFFFFFu;
    const bool blended = blend == SDL_BLENDMODE_BLEND && !untinted;
    // A render target's pixels on the CPU side may be older than what was drawn into it.
    const bool target_picture = picture.gpu && picture.gpu->target;
    if (!takes(target, quad, picture) || target_picture || !one_colour || !own_size ||
        !at_whole_pixels || !inside_picture || (!blended && blend != SDL_BLENDMODE_ADD)) {
        return false;
    }
    const Cut cut = cut_to_clip(quad);
    if (!target.rasterise || cut.left >= cut.right || cut.top >= cut.bottom) return true;
    std::uint32_t texels[256];
    texels_of_alphas(quad.colour[0], texels);
    const int count = cut.right - cut.left;
    const int first_column = static_cast<int>(source.x) + cut.left - static_cast<int>(quad.x[0]);
    const int first_row = static_cast<int>(source.y) + cut.top - static_cast<int>(quad.y[0]);
    static std::vector<std::uint32_t> row;
    row.resize(static_cast<std::size_t>(count));
    flush_pending();
    for (int y = cut.top; y < cut.bottom; ++y) {
        const std::uint8_t* rgba =
            picture.pixels.data() +
            (static_cast<std::size_t>(first_row + y - cut.top) * picture.width + first_column) * 4;
        for (int x = 0; x < count; ++x)
            row[static_cast<std::size_t>(x)] = texels[rgba[x * 4 + 3]];
        std::uint32_t* pixels = screen_row(target.screen, y, cut.left);
        if (blend == SDL_BLENDMODE_ADD) {
            pixel_rows::add_row(pixels, row.data(), count);
        } else {
            pixel_rows::blend_row_by_255(pixels, row.data(), count);
        }
    }
    return true;
}

}  // namespace engine::detail
