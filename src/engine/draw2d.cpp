// Sprites and filled rectangles, turned into quads for the batcher.
#include "engine/draw2d.h"

#include <cmath>

#include "engine/batch.h"
#include "engine/internal.h"
#include "engine/render.h"
#include "engine/texture_gpu.h"

namespace engine {

namespace {

SDL_BlendMode current_blend() {
    return detail::render().blend == BlendMode::add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

bool can_draw() {
    return detail::state().renderer && !detail::render().clip_empty;
}

std::uint32_t with_alpha_scaled(std::uint32_t argb, std::uint32_t alpha) {
    std::uint32_t a = ((argb >> 24) * alpha + 127) / 255;
    return a << 24 | (argb & 0xFFFFFF);
}

}  // namespace

namespace detail {

void draw_quad(const Texture& texture, const SourceRect& source, const SDL_FPoint corners[4],
               const std::uint32_t colours[4]) {
    if (!can_draw()) return;
    bool mask = render().colour == ColourMode::set;
    SDL_Texture* sdl_texture = texture_for_drawing(texture, mask);
    if (!sdl_texture) return;
    Corner out[4];
    for (int i = 0; i < 4; ++i) {
        SDL_FPoint p = to_destination(corners[i].x, corners[i].y);
        out[i] = {p.x, p.y, colours[i]};
    }
    const TextureGpu& gpu = *texture.gpu;
    batch_quad({sdl_texture, gpu.stored_w, gpu.stored_h}, source, current_blend(), out);
}

}  // namespace detail

void set_blend_mode(BlendMode mode) {
    detail::render().blend = mode;
}
void set_colour_mode(ColourMode mode) {
    detail::render().colour = mode;
}
BlendMode blend_mode() {
    return detail::render().blend;
}
ColourMode colour_mode() {
    return detail::render().colour;
}

void draw_sprite(const Texture* texture, const Sprite& sprite) {
    if (!texture || !can_draw()) return;
    const float half_w = sprite.w / 2;
    const float half_h = sprite.h / 2;
    float dx[4] = {-half_w, half_w, half_w, -half_w};
    float dy[4] = {-half_h, -half_h, half_h, half_h};
    if (sprite.offsets) {
        for (int i = 0; i < 4; ++i) {
            dx[i] += sprite.offsets->dx[i];
            dy[i] += sprite.offsets->dy[i];
        }
    }
    // Unrotated sprites keep exact corners, so upright quads stay upright.
    const bool rotated = sprite.angle != 0;
    const float radians = sprite.angle * static_cast<float>(M_PI) / 180.0f;
    const float c = rotated ? std::cos(radians) : 1.0f;
    const float s = rotated ? std::sin(radians) : 0.0f;
    SDL_FPoint corners[4];
    std::uint32_t colours[4];
    const std::uint32_t alpha = sprite.colour >> 24;
    for (int i = 0; i < 4; ++i) {
        // Clockwise on the y-down screen.
        corners[i] = {sprite.x + half_w + dx[i] * c - dy[i] * s,
                      sprite.y + half_h + dx[i] * s + dy[i] * c};
        colours[i] = sprite.vertex_colours ? with_alpha_scaled(sprite.vertex_colours[i], alpha)
                                           : sprite.colour;
    }
    SourceRect whole{0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    detail::draw_quad(*texture, sprite.source ? *sprite.source : whole, corners, colours);
}

void fill_rect(float x, float y, float w, float h, std::uint32_t rgb, std::uint8_t alpha) {
    if (!can_draw()) return;
    const std::uint32_t argb = std::uint32_t{alpha} << 24 | (rgb & 0xFFFFFF);
    const SDL_FPoint corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    detail::Corner out[4];
    for (int i = 0; i < 4; ++i) {
        SDL_FPoint p = detail::to_destination(corners[i].x, corners[i].y);
        out[i] = {p.x, p.y, argb};
    }
    detail::batch_fill(current_blend(), out);
}

}  // namespace engine
