// The helpers that build pictures of their own: the grey copy, the old-film streaks and the
// turned copies made ahead.
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/frame_state.h"
#include "engine/draw2d.h"
#include "engine/screen.h"
#include "engine/texture.h"
#include "engine/turn_ahead.h"
#include "resources/draw_image.h"
#include "resources/images.h"

namespace resources {

namespace {

// Half the luminance, so the copy is darker than a plain grey.
std::uint8_t half_luminance(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::nearbyint(r * 0.299 / 2 + g * 0.587 / 2 + b * 0.114 / 2));
}

std::vector<std::uint8_t> grey_pixels(engine::Texture* texture) {
    std::vector<std::uint8_t> pixels = engine::texture_pixels(texture);
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        std::uint8_t l = half_luminance(pixels[i], pixels[i + 1], pixels[i + 2]);
        pixels[i] = pixels[i + 1] = pixels[i + 2] = l;
    }
    return pixels;
}

// Scrolls upwards through every streaked picture at 80 pixels a second.
float film_position = 0;

constexpr TColour kStreakColour = 0x55FFFFFF;

}  // namespace

// Built afresh on every call: the few item pictures drawn grey are not worth keeping copies.
void DrawImageGrey(const std::string& name, TColour colour, int kind, float cx, float cy,
                   float angle, float sx, float sy) {
    engine::Texture* texture = ImageTexture(*images_current, name);
    if (!texture) return;
    engine::batch_flush();
    std::vector<std::uint8_t> pixels = grey_pixels(texture);
    engine::Texture* grey =
        engine::texture_from_pixels(texture->width, texture->height, pixels.data());
    grey->u = texture->u;
    grey->v = texture->v;
    DrawTextureEx(grey, colour, kind, cx, cy, angle, sx, sy);
    engine::batch_flush();
    engine::texture_delete(grey);
}

// One source row, picked by the shared scrolling position, smeared over the picture's whole
// height as faint white streaks.
void DrawOldFilm(const std::string& name, int amount, float cx, float cy, float angle) {
    if (amount == 0) return;
    const engine::Texture* texture = ImageTexture(images_main, name);
    if (!texture) return;
    const int w = texture->width;
    const int h = texture->height;

    film_position -= static_cast<float>(80 * core::frame_factor);
    long long rounded = static_cast<long long>(std::nearbyint(film_position));
    int row = static_cast<int>(h > 0 ? rounded % h : rounded);
    if (film_position <= 0) film_position = static_cast<float>(h);
    // A row above the picture wraps to its bottom, as texture addressing wraps.
    if (row < 0) row += h;

    ApplyBlendKind(2, kStreakColour);
    const TVertexColours corners = VertexColoursWithAlpha(kStreakColour, amount);
    const engine::SourceRect source{1, static_cast<float>(row), static_cast<float>(w), 1};
    // The h streaks, one a pixel row from cy + 1 - h / 2 down, each turned about its own
    // centre, make one parallelogram: a single quad stretching the source row over them all.
    // The corner offsets undo, for the rows' centres, what turning the whole block would do.
    const float radians = -angle * static_cast<float>(M_PI) / 180.0f;  // the engine's turn
    const float reach = (static_cast<float>(h) - 1) / 2;
    const float shift_x = std::sin(radians) * reach;
    const float shift_y = (std::cos(radians) - 1) * reach;
    const engine::CornerOffsets offsets{{-shift_x, -shift_x, shift_x, shift_x},
                                        {-shift_y, -shift_y, shift_y, shift_y}};
    engine::Sprite sprite;  // opaque white, so the corner colours stand as they are
    sprite.x = cx - w / 2.0f;
    sprite.y = cy + 1 - h / 2.0f;
    sprite.w = static_cast<float>(w);
    sprite.h = static_cast<float>(h);
    sprite.angle = -angle;
    sprite.source = &source;
    sprite.vertex_colours = corners.data();
    if (angle != 0) sprite.offsets = &offsets;
    engine::draw_sprite(texture, sprite);
}

void TurnImageAhead(const std::string& name, float angle) {
    // DrawImageEx turns counter-clockwise, the engine clockwise.
    engine::turn_ahead(ImageTexture(*images_current, name), -angle);
}

}  // namespace resources
