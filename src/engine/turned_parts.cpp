// Large turned copies made in parts: a glow magnified past the screen's edges shows a third
// of its turned copy, so only what shows is turned, and the rest as more of it shows or the
// renderer takes the copy. What is made keeps both the R G B A texels and the premultiplied
// ones the software screen's copies read.
#include "engine/turned_parts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render.h"
#include "engine/screen_rows.h"
#include "engine/texture_gpu.h"

namespace engine::detail {

namespace {

// The most texels any turned copy of the picture has, at 45 degrees to a square's sides.
std::size_t most_texels(const Texture& texture) {
    const double side = (texture.width + texture.height) * M_SQRT1_2 + 1;
    return static_cast<std::size_t>(std::ceil(side * side));
}

// Makes columns left..right (exclusive) of rows top..bottom of a copy made in parts.
void make_area(const TurnedPart& part, Texture& copy, int left, int top, int right, int bottom) {
    if (left >= right) return;
    auto* pixels = reinterpret_cast<std::uint32_t*>(copy.pixels.data());
    std::uint32_t* premultiplied = copy.gpu->premultiplied.data();
    for (int y = top; y < bottom; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * copy.width + left;
        turned_row(*part.picture, part.turn, y, left, right, pixels + at);
        pixel_rows::premultiply(reinterpret_cast<const std::uint8_t*>(pixels + at),
                                premultiplied + at, static_cast<std::size_t>(right - left));
    }
}

// Makes a copy made in parts up to the smallest rectangle around what is made and the given
// one; a whole copy forgets its parts.
void grow(Texture& copy, int left, int top, int right, int bottom) {
    TextureGpu& gpu = *copy.gpu;
    TurnedPart& part = *gpu.turned_part;
    if (left >= part.left && top >= part.top && right <= part.right && bottom <= part.bottom) {
        return;
    }
    if (part.left >= part.right || part.top >= part.bottom) {
        make_area(part, copy, left, top, right, bottom);
    } else {
        left = std::min(left, part.left);
        top = std::min(top, part.top);
        right = std::max(right, part.right);
        bottom = std::max(bottom, part.bottom);
        make_area(part, copy, left, top, right, part.top);
        make_area(part, copy, left, part.bottom, right, bottom);
        make_area(part, copy, left, part.top, part.left, part.bottom);
        make_area(part, copy, part.right, part.top, right, part.bottom);
    }
    part.left = left;
    part.top = top;
    part.right = right;
    part.bottom = bottom;
    // What was worked out from the texels before they grew is out of date.
    gpu.tinted.clear();
    gpu.shown.spans.clear();
    if (left == 0 && top == 0 && right == copy.width && bottom == copy.height) {
        gpu.turned_part.reset();
    }
}

// The texels of a copy spread from `from` to `to` (destination pixels, `to` before `from` when
// mirrored) over `size` texels that fall within clip_from..clip_to, with two more either way
// for rounding and for the smoothing's neighbours. False when none do.
bool shown_texels(float from, float to, int clip_from, int clip_to, int size, int& first,
                  int& last) {
    const float low = std::min(from, to), high = std::max(from, to);
    const float shown_low = std::max(low, static_cast<float>(clip_from));
    const float shown_high = std::min(high, static_cast<float>(clip_to));
    if (!(shown_low < shown_high)) return false;
    const float per_pixel = static_cast<float>(size) / (high - low);
    const float near = (from <= to ? shown_low - low : high - shown_high) * per_pixel;
    const float far = (from <= to ? shown_high - low : high - shown_low) * per_pixel;
    const float end = static_cast<float>(size);
    first = static_cast<int>(std::clamp(std::floor(near) - 2, 0.0f, end));
    last = static_cast<int>(std::clamp(std::ceil(far) + 2, 0.0f, end));
    return first < last;
}

}  // namespace

bool in_parts(const Texture& texture, const TurnStep& turn) {
    if (turn.width * turn.height < in_parts_from) return false;
    std::uint32_t corner;
    turned_row(texture, turn, 0, 0, 1, &corner);
    return (corner >> 24) == 0;
}

Texture* make_unmade(const Texture& texture, const TurnStep& turn, TurnedBuffers& kept) {
    const auto texels = static_cast<std::size_t>(turn.width) * turn.height;
    if (kept.pixels.capacity() < texels * 4 || kept.premultiplied.capacity() < texels) {
        kept.pixels.clear();
        kept.premultiplied.clear();
        const std::size_t room = std::max(texels, most_texels(texture));
        kept.pixels.reserve(room * 4);
        kept.premultiplied.reserve(room);
    }
    kept.pixels.resize(texels * 4);
    kept.premultiplied.resize(texels);
    Texture* copy = make_texture(turn.width, turn.height, std::move(kept.pixels), false);
    copy->opaque = false;  // its corner is transparent
    copy->gpu->premultiplied = std::move(kept.premultiplied);
    copy->gpu->turned_part = std::make_unique<TurnedPart>(TurnedPart{&texture, turn});
    return copy;
}

void make_shown(const Texture& copy, float x, float y, float w, float h) {
    if (!copy.gpu->turned_part) return;
    const SDL_FPoint first = to_destination(x, y);
    const SDL_FPoint last = to_destination(x + w, y + h);
    const SDL_Rect& clip = render().clip_rect;
    int left, top, right, bottom;
    if (shown_texels(first.x, last.x, clip.x, clip.x + clip.w, copy.width, left, right) &&
        shown_texels(first.y, last.y, clip.y, clip.y + clip.h, copy.height, top, bottom)) {
        // The copies are the engine's own, handed out as const to be drawn.
        grow(const_cast<Texture&>(copy), left, top, right, bottom);
    }
}

void make_whole(const Texture& copy) {
    if (copy.gpu && copy.gpu->turned_part) {
        grow(const_cast<Texture&>(copy), 0, 0, copy.width, copy.height);
    }
}

}  // namespace engine::detail
