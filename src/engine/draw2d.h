#pragma once
#include <cstdint>

namespace engine {

struct Texture;

enum class BlendMode { normal, add };
// mix: texture colour times the tint; set: texture RGB replaced by the tint, alpha kept.
enum class ColourMode { mix, set };

// Global modes that stay set until changed.
void set_blend_mode(BlendMode mode);
void set_colour_mode(ColourMode mode);
BlendMode blend_mode();
ColourMode colour_mode();

struct SourceRect {
    float x, y, w, h;
};

struct CornerOffsets {
    // Top-left, top-right, bottom-right, bottom-left.
    float dx[4];
    float dy[4];
};

struct Sprite {
    float x = 0, y = 0, w = 0, h = 0;    // destination, logical pixels
    float angle = 0;                     // degrees, clockwise about the centre
    std::uint32_t colour = 0xFFFFFFFF;   // ARGB: alpha is the sprite's alpha, RGB the tint
    const SourceRect* source = nullptr;  // texture pixels; whole texture when null
    // Four ARGB colours, corners as above, in place of the tint; their alpha is scaled by
    // the sprite's alpha.
    const std::uint32_t* vertex_colours = nullptr;
    const CornerOffsets* offsets = nullptr;  // moves the corners before rotation
};

// While hidden, what is drawn onto the screen is dropped (drawing into a render target is
// not): it would be covered whole before the frame shows, by an opaque picture over the whole
// screen, so that only the logic of what lies beneath needs to run.
void set_screen_drawing_hidden(bool hidden);

void draw_sprite(const Texture* texture, const Sprite& sprite);
// The same for many sprites of one picture, with the checks made once.
void draw_sprites(const Texture* texture, const Sprite* sprites, int count);
void fill_rect(float x, float y, float w, float h, std::uint32_t rgb, std::uint8_t alpha);

}  // namespace engine
