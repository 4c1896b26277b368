#include "engine/regions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/texture_gpu.h"

namespace engine::detail {

namespace {

// An animation strip has a few dozen frames at most; a picture cut in more parts than this
// keeps drawing them as the renderer does.
constexpr std::size_t max_regions = 64;

bool whole_texel(float value) {
    return value == std::floor(value);
}

}  // namespace

const Texture* region_copy(const Texture& picture, const SourceRect& source) {
    if (!picture.gpu || picture.pixels.empty() || !whole_texel(source.x) ||
        !whole_texel(source.y) || !whole_texel(source.w) || !whole_texel(source.h)) {
        return nullptr;
    }
    const int x = static_cast<int>(source.x);
    const int y = static_cast<int>(source.y);
    const int w = static_cast<int>(source.w);
    const int h = static_cast<int>(source.h);
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > picture.width || y + h > picture.height) {
        return nullptr;
    }
    std::vector<Region>& regions = picture.gpu->regions;
    const auto found = std::find_if(regions.begin(), regions.end(), [&](const Region& region) {
        return region.x == x && region.y == y && region.w == w && region.h == h;
    });
    if (found != regions.end()) return found->copy.get();
    if (regions.size() >= max_regions) return nullptr;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    for (int row = 0; row < h; ++row) {
        const auto from = (static_cast<std::size_t>(y + row) * picture.width + x) * 4;
        std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(from),
                    static_cast<std::size_t>(w) * 4,
                    pixels.begin() + static_cast<std::ptrdiff_t>(row) * w * 4);
    }
    // Only its turned copies are drawn, straight onto the software screen; the renderer's side
    // is made only if the renderer ever draws the part itself.
    regions.push_back(
        {x, y, w, h, std::unique_ptr<Texture>(make_texture(w, h, std::move(pixels), false))});
    return regions.back().copy.get();
}

}  // namespace engine::detail
