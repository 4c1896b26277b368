// Sprites and filled rectangles, turned into quads for the batcher.
#include "engine/draw2d.h"

#include <cmath>

#include "engine/batch.h"
#include "engine/internal.h"
#include "engine/regions.h"
#include "engine/render.h"
#include "engine/screen_copy.h"
#include "engine/texture_gpu.h"
#include "engine/turned.h"

namespace engine {

namespace {

SDL_BlendMode current_blend() {
    return detail::render().blend == BlendMode::add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

bool can_draw() {
    const detail::Render& r = detail::render();
    return detail::state().renderer && !r.clip_empty && !(r.screen_hidden && !r.target);
}

std::uint32_t with_alpha_scaled(std::uint32_t argb, std::uint32_t alpha) {
    std::uint32_t a = ((argb >> 24) * alpha + 127) / 255;
    return a << 24 | (argb & 0xFFFFFF);
}

// The SDL texture to draw for the colour mode. One already made for this renderer comes
// straight from its GPU side; texture_for_drawing makes or remakes the others. The caller has
// checked that there is a renderer.
SDL_Texture* drawable(const Texture& texture, bool mask) {
    const TextureGpu* gpu = texture.gpu.get();
    if (gpu && gpu->generation == detail::render().generation) {
        if (!mask) return gpu->texture;
        if (!gpu->mask_stale) return gpu->mask;
    }
    return detail::texture_for_drawing(texture, mask);
}

bool all_opaque(const detail::Quad& quad) {
    return (quad.colour[0].a & quad.colour[1].a & quad.colour[2].a & quad.colour[3].a) == 255;
}

bool all_transparent(const detail::Quad& quad) {
    return (quad.colour[0].a | quad.colour[1].a | quad.colour[2].a | quad.colour[3].a) == 0;
}

// What the global modes and the destination make of a drawing call, the same for every quad
// of it. The headless screen takes the "set" colour mode's white masks only as upright copies
// at their own size (see copy_mask_onto_screen).
struct Modes {
    SDL_BlendMode blend;
    bool mask;
    detail::CopyTarget screen;
};

Modes current_modes() {
    const bool mask = detail::render().colour == ColourMode::set;
    detail::CopyTarget screen = detail::copy_target();
    screen.mask = mask;
    return {current_blend(), mask, screen};
}

// What the caller knows of a quad's shape and colours.
enum class Shape { any, upright_one_colour };

bool all_opaque(const detail::Quad& quad, Shape shape) {
    return shape == Shape::upright_one_colour ? quad.colour[0].a == 255 : all_opaque(quad);
}

// An upright quad of no width or no height covers no pixel centre: a particle at scale 0 (a
// spark born at no size, one shrunk away) draws nothing, and is not handed to the renderer,
// which would take the picture up and blend it one empty quad at a time.
bool draws_nothing(const detail::Quad& quad, Shape shape) {
    if (shape != Shape::upright_one_colour) return all_transparent(quad);
    return quad.colour[0].a == 0 || quad.x[1] == quad.x[0] || quad.y[3] == quad.y[0];
}

// An opaque picture drawn at full alpha covers what lies below whatever the blend, so it is
// copied without blending.
SDL_BlendMode blend_for(const Texture& texture, const detail::Quad& quad, Shape shape,
                        SDL_BlendMode blend) {
    if (blend == SDL_BLENDMODE_BLEND && texture.opaque && all_opaque(quad, shape)) {
        return SDL_BLENDMODE_NONE;
    }
    return blend;
}

// Draws a quad straight onto the headless screen when it takes it (see screen_copy.h), having
// dropped what it hides of the pending quads.
inline bool onto_screen(const Texture& texture, const SourceRect& source, const Modes& modes,
                        SDL_BlendMode blend, const detail::Quad& quad, Shape shape) {
    if (!modes.screen.screen) return false;
    if (shape == Shape::any && !detail::copyable_shape(quad)) {
        return !modes.mask && detail::parallelogram_shape(quad) &&
               detail::copy_parallelogram_onto_screen(modes.screen, texture, source, blend, quad);
    }
    detail::forget_what_it_covers(quad, blend);
    return detail::copy_onto_screen(modes.screen, texture, source, blend, quad);
}

// Queues a quad whose corners are already in destination pixels. A quad at alpha 0 would
// leave every pixel as it was, whichever the blend, and is left out, as is one of no size. Forced
// inline: as a call of its own it costs each particle about a seventh more.
[[gnu::always_inline]] inline void queue(const Texture& texture, const SourceRect& source,
                                         const Modes& modes, detail::Quad& quad,
                                         Shape shape = Shape::any) {
    if (draws_nothing(quad, shape)) return;
    const SDL_BlendMode blend = blend_for(texture, quad, shape, modes.blend);
    if (onto_screen(texture, source, modes, blend, quad, shape)) return;
    SDL_Texture* sdl_texture = drawable(texture, modes.mask);
    if (!sdl_texture) return;
    const TextureGpu& gpu = *texture.gpu;
    detail::batch_quad({sdl_texture, gpu.stored_w, gpu.stored_h}, source, blend, quad);
}

}  // namespace

namespace detail {

void draw_quad(const Texture& texture, const SourceRect& source, const SDL_FPoint corners[4],
               const std::uint32_t colours[4]) {
    if (!can_draw()) return;
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        SDL_FPoint p = to_destination(corners[i].x, corners[i].y);
        quad.x[i] = p.x;
        quad.y[i] = p.y;
        quad.colour[i] = vertex_colour(colours[i]);
    }
    queue(texture, source, current_modes(), quad);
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

namespace {

// What every sprite of one call shares: the picture, its whole source and the modes, worked
// out once; and its turned copies where the software renderer draws turned sprites as those,
// looked up at the first sprite that needs them.
struct SpritePass {
    const Texture& texture;
    SourceRect whole;
    Modes modes;
    bool turnable;
    detail::TurnedCopies* turned_copies = nullptr;
};

SpritePass pass_of(const Texture& texture) {
    return {texture,
            {0, 0, static_cast<float>(texture.width), static_cast<float>(texture.height)},
            current_modes(),
            detail::render().software && detail::turnable(texture)};
}

bool whole_picture(const Texture& texture, const SourceRect* source) {
    return !source || (source->x == 0 && source->y == 0 && source->w == texture.width &&
                       source->h == texture.height);
}

bool one_colour(const std::uint32_t* colours) {
    return !colours ||
           (colours[0] == colours[1] && colours[0] == colours[2] && colours[0] == colours[3]);
}

// An upright sprite of the whole picture in one colour: its corners need no turning. It, plain
// and draw_turned are forced inline: each has more than one caller, and as calls of their own
// they would cost each particle about a seventh more.
[[gnu::always_inline]] inline void draw_upright(const Texture& texture, const SourceRect& whole,
                                                const Modes& modes, float x, float y, float w,
                                                float h, std::uint32_t colour) {
    const SDL_FPoint first = detail::to_destination(x, y);
    const SDL_FPoint last = detail::to_destination(x + w, y + h);
    const SDL_Color vertex = detail::vertex_colour(colour);
    detail::Quad quad{{first.x, last.x, last.x, first.x},
                      {first.y, first.y, last.y, last.y},
                      {vertex, vertex, vertex, vertex}};
    queue(texture, whole, modes, quad, Shape::upright_one_colour);
}

// Sprites whose turned copy shows the same: the whole picture in one colour, not pulled out
// of shape. Gives that colour, the corners' alpha scaled by the sprite's.
[[gnu::always_inline]] inline bool plain(const Texture& texture, const Sprite& sprite,
                                         std::uint32_t& colour) {
    // Most sprites have none of the three, tested at once.
    const auto bits = [](const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); };
    if ((bits(sprite.offsets) | bits(sprite.vertex_colours) | bits(sprite.source)) == 0) {
        colour = sprite.colour;
        return true;
    }
    if (sprite.offsets || !one_colour(sprite.vertex_colours) ||
        !whole_picture(texture, sprite.source)) {
        return false;
    }
    colour = sprite.vertex_colours
                 ? with_alpha_scaled(sprite.vertex_colours[0], sprite.colour >> 24)
                 : sprite.colour;
    return true;
}

// The software renderer draws a turned picture as its turned copy, upright, when it is scaled
// alike both ways or turned by quarters. The caller has checked that the sprite is plain, in
// the given colour, and the picture turnable.
[[gnu::always_inline]] inline bool draw_turned(SpritePass& pass, const Sprite& sprite,
                                               std::uint32_t colour) {
    // Of no size it draws nothing (see draws_nothing), and needs no turned copy.
    if (sprite.w == 0 || sprite.h == 0) return true;
    const float scale_x = sprite.w / pass.whole.w;
    const float scale_y = sprite.h / pass.whole.h;
    const bool alike = std::fabs(scale_x - scale_y) <= 1e-4f * std::fabs(scale_x);
    if (!alike && std::fmod(sprite.angle, 90.0f) != 0) return false;
    if (alike && detail::turn_onto_screen(pass.texture, sprite, scale_x, colour)) return true;
    if (!pass.turned_copies) pass.turned_copies = &detail::turned_copies(pass.texture);
    const detail::Turned& turned = pass.turned_copies->at(pass.texture, sprite.angle);
    const float w = turned.width * (turned.odd_quarter ? scale_y : scale_x);
    const float h = turned.height * (turned.odd_quarter ? scale_x : scale_y);
    const float x = sprite.x + (sprite.w - w) / 2;
    const float y = sprite.y + (sprite.h - h) / 2;
    if (turned.in_parts) detail::make_shown(*turned.texture, x, y, w, h);
    draw_upright(*turned.texture, {0, 0, turned.width, turned.height}, pass.modes, x, y, w, h,
                 colour);
    return true;
}

void quarter_or_turn(float angle, float& cosine, float& sine) {
    if (std::fmod(angle, 90.0f) == 0) {
        static constexpr float quarter_cos[] = {1, 0, -1, 0};
        static constexpr float quarter_sin[] = {0, 1, 0, -1};
        const long quarter = (std::lround(angle / 90) % 4 + 4) % 4;
        cosine = quarter_cos[quarter];
        sine = quarter_sin[quarter];
        return;
    }
    const float radians = angle * static_cast<float>(M_PI) / 180.0f;
    cosine = std::cos(radians);
    sine = std::sin(radians);
}

// Any sprite: its corners moved by the offsets, then turned about its centre.
void draw_corners(const SpritePass& pass, const Sprite& sprite) {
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
    // Sprites turned by whole quarters keep exact corners, so upright quads stay upright (or
    // mirrored, turned by a half) instead of leaning by a rounding error.
    float c, s;
    quarter_or_turn(sprite.angle, c, s);
    const float centre_x = sprite.x + half_w;
    const float centre_y = sprite.y + half_h;
    detail::Quad quad;
    for (int i = 0; i < 4; ++i) {
        // Clockwise on the y-down screen.
        const SDL_FPoint p = detail::to_destination(centre_x + dx[i] * c - dy[i] * s,
                                                    centre_y + dx[i] * s + dy[i] * c);
        quad.x[i] = p.x;
        quad.y[i] = p.y;
    }
    if (sprite.vertex_colours) {
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t argb =
                with_alpha_scaled(sprite.vertex_colours[i], sprite.colour >> 24);
            quad.colour[i] = detail::vertex_colour(argb);
        }
    } else {
        const SDL_Color colour = detail::vertex_colour(sprite.colour);
        for (int i = 0; i < 4; ++i) {
            quad.colour[i] = colour;
        }
    }
    queue(pass.texture, sprite.source ? *sprite.source : pass.whole, pass.modes, quad);
}

// A turned part of the picture in one colour, such as a frame of a strip or a puzzle's tile,
// drawn as its own picture turned: from its turned copy, as whole pictures are, instead of as
// triangles at about fifteen times the cost, and in a window smoothed as whole pictures are.
// Out of line: particles, drawn whole, never come here.
[[gnu::noinline]] bool draw_turned_part(const Texture& picture, const Sprite& sprite) {
    if (sprite.offsets || !one_colour(sprite.vertex_colours)) return false;
    const Texture* part = detail::region_copy(picture, *sprite.source);
    if (!part || !detail::turnable(*part)) return false;
    SpritePass part_pass = pass_of(*part);
    Sprite whole = sprite;
    whole.source = nullptr;
    std::uint32_t colour;
    return plain(*part, whole, colour) && draw_turned(part_pass, whole, colour);
}

void draw_in_pass(SpritePass& pass, const Sprite& sprite) {
    std::uint32_t colour;
    if (sprite.angle != 0 && pass.turnable) {
        if (plain(pass.texture, sprite, colour)) {
            if (draw_turned(pass, sprite, colour)) return;
        } else if (sprite.source && draw_turned_part(pass.texture, sprite)) {
            return;
        }
    }
    draw_corners(pass, sprite);
}

}  // namespace

void set_screen_drawing_hidden(bool hidden) {
    detail::render().screen_hidden = hidden;
}

void draw_sprite(const Texture* texture, const Sprite& sprite) {
    draw_sprites(texture, &sprite, 1);
}

void draw_sprites(const Texture* texture, const Sprite* sprites, int count) {
    if (!texture || !can_draw()) return;
    SpritePass pass = pass_of(*texture);
    for (int i = 0; i < count; ++i) {
        draw_in_pass(pass, sprites[i]);
    }
}

void fill_rect(float x, float y, float w, float h, std::uint32_t rgb, std::uint8_t alpha) {
    if (!can_draw() || alpha == 0) return;
    const SDL_Color colour = detail::vertex_colour(std::uint32_t{alpha} << 24 | (rgb & 0xFFFFFF));
    const SDL_FPoint corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    detail::Quad quad;
    for (int i = 0; i < 4; ++i) {
        SDL_FPoint p = detail::to_destination(corners[i].x, corners[i].y);
        quad.x[i] = p.x;
        quad.y[i] = p.y;
        quad.colour[i] = colour;
    }
    const SDL_BlendMode blend = current_blend();
    const bool covers = blend == SDL_BLENDMODE_BLEND && alpha == 255;
    detail::forget_what_it_covers(quad, covers ? SDL_BLENDMODE_NONE : blend);
    if (detail::fill_onto_screen(detail::copy_target(), blend, quad)) return;
    detail::batch_fill(blend, quad);
}

}  // namespace engine
