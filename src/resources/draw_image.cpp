/*
 * Draws named pictures as engine sprites: whole, stretched, turned, skewed, in part or as a frame
 * of a strip. The helpers look the name up in the current library, build a sprite with at or
 * centred, and hand it to draw, which sets the blend modes and the tint before the engine call. A
 * missing name ends the call early after one report. The file also answers questions about a
 * picture's size and pixels, and fills the screen with one colour.
 */
#include "resources/draw_image.h"

#include <cmath>
#include <set>

#include "core/paths.h"
#include "engine/app.h"
#include "engine/draw2d.h"
#include "engine/texture.h"
#include "resources/images.h"
#include "resources/missing_assets.h"

namespace resources {

namespace {

// The set lives as long as the program and is keyed by name alone, so a name missing from two
// libraries is reported once. Without it a picture drawn every frame would flood the log.
void report_missing_once(const std::string& name) {
    static std::set<std::string> reported;
    if (!reported.insert(name).second) return;
    engine::log_line("Image not found: " + name);
    report_missing_asset("image", name);
}

// The engine turns sprites clockwise; the game's angles turn counter-clockwise.
float engine_angle(float angle) {
    return -angle;
}

// The blend and colour modes are engine state left over from the last drawing, so they are set
// before every sprite.
void draw(const engine::Texture* texture, TColour colour, int kind, engine::Sprite sprite) {
    ApplyBlendKind(kind, colour);
    sprite.colour = colour;
    engine::draw_sprite(texture, sprite);
}

// A w x h rectangle centred on (cx, cy), turned by the game's angle.
engine::Sprite centred(float cx, float cy, float w, float h, float angle) {
    engine::Sprite sprite;
    // Sprites are placed by their top-left corner before turning: a 128 x 128 picture centred on
    // (512, 384) starts at (448, 320).
    sprite.x = cx - w / 2;
    sprite.y = cy - h / 2;
    sprite.w = w;
    sprite.h = h;
    sprite.angle = engine_angle(angle);
    return sprite;
}

engine::Sprite at(float x, float y, float w, float h) {
    engine::Sprite sprite;
    sprite.x = x;
    sprite.y = y;
    sprite.w = w;
    sprite.h = h;
    return sprite;
}

// Looked up on every call, so a change of images_current takes effect with the next drawing. The
// pointer must be set by then.
engine::Texture* current_texture(const std::string& name) {
    return ImageTexture(*images_current, name);
}

}  // namespace

// The tint needs no engine state of its own: every sprite carries its colour.
void ApplyBlendKind(int kind, TColour) {
    switch (kind) {
        case blend_normal:
            engine::set_blend_mode(engine::BlendMode::normal);
            engine::set_colour_mode(engine::ColourMode::mix);
            break;
        case blend_additive:
            engine::set_blend_mode(engine::BlendMode::add);
            engine::set_colour_mode(engine::ColourMode::mix);
            break;
        case blend_silhouette:
            engine::set_blend_mode(engine::BlendMode::normal);
            engine::set_colour_mode(engine::ColourMode::set);
            break;
        default:
            break;
    }
}

engine::Texture* ImageTexture(TAsphyreImages& library, const std::string& name) {
    TAsphyreImage* image = library.Find(name);
    if (!image) {
        report_missing_once(name);
        return nullptr;
    }
    return image->texture;
}

// A missing picture measures 0, so a caller that divides by the size must test it first.
int ImageWidth(const std::string& name) {
    const engine::Texture* texture = current_texture(name);
    return texture ? texture->width : 0;
}

int ImageHeight(const std::string& name) {
    const engine::Texture* texture = current_texture(name);
    return texture ? texture->height : 0;
}

TColour ImagePixel(const std::string& name, int x, int y) {
    engine::Texture* picture = current_texture(name);
    if (!picture || x < 0 || y < 0 || x >= picture->width || y >= picture->height) return 0;
    const std::vector<std::uint8_t>& pixels = engine::texture_pixels(picture);
    // Pixels lie row by row at four bytes each: (3, 2) in a picture 10 wide starts at byte (2 * 10
    // + 3) * 4 = 92.
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(picture->width) + static_cast<size_t>(x)) * 4;
    // Guards against a pixel buffer shorter than the texture's size implies, such as an empty one.
    if (at + 3 >= pixels.size()) return 0;
    // The bytes are stored red, green, blue, alpha and are reordered here: 10 20 30 40 in hex
    // becomes 0x40102030.
    return static_cast<TColour>(pixels[at + 3]) << 24 | static_cast<TColour>(pixels[at]) << 16 |
           static_cast<TColour>(pixels[at + 1]) << 8 | pixels[at + 2];
}

bool ImageOpaqueAt(const std::string& name, int x, int y) {
    return ImagePixel(name, x, y) >> 24 != 0;
}

void DrawImage(const std::string& name, TColour colour, int kind, float x, float y) {
    const engine::Texture* texture = current_texture(name);
    if (!texture) return;
    draw(texture, colour, kind, at(x, y, texture->width, texture->height));
}

void DrawImageRect(const std::string& name, TColour colour, int kind, float x1, float y1, float x2,
                   float y2) {
    const engine::Texture* texture = current_texture(name);
    if (!texture) return;
    // The second point is the opposite corner, not a size, and the picture is stretched to fit
    // between the two.
    draw(texture, colour, kind, at(x1, y1, x2 - x1, y2 - y1));
}

// The texture must not be null: its size is read untested, and DrawImageEx checks before calling.
void DrawTextureEx(const engine::Texture* texture, TColour colour, int kind, float cx, float cy,
                   float angle, float sx, float sy) {
    draw(texture, colour, kind, centred(cx, cy, texture->width * sx, texture->height * sy, angle));
}

void DrawImageEx(const std::string& name, TColour colour, int kind, float cx, float cy, float angle,
                 float sx, float sy) {
    const engine::Texture* texture = current_texture(name);
    if (texture) DrawTextureEx(texture, colour, kind, cx, cy, angle, sx, sy);
}

void DrawImageCentred(const std::string& name, TColour colour, int kind, float cx, float cy,
                      float scale) {
    DrawImageEx(name, colour, kind, cx, cy, 0, scale, scale);
}

void DrawImageQuad(const std::string& name, TColour colour, int kind, float x, float y, float dx1,
                   float dy1, float dx2, float dy2, float dx3, float dy3, float dx4, float dy4) {
    const engine::Texture* texture = current_texture(name);
    if (!texture) return;
    // The corners arrive as x, y pairs but are stored as all x, then all y. The sprite holds only
    // a pointer to them, so they must outlive the draw call.
    const engine::CornerOffsets offsets{{dx1, dx2, dx3, dx4}, {dy1, dy2, dy3, dy4}};
    engine::Sprite sprite = at(x, y, texture->width, texture->height);
    sprite.offsets = &offsets;
    draw(texture, colour, kind, sprite);
}

void DrawImagePart(const std::string& name, float sx, float sy, float x, float y, float pw,
                   float ph, TColour colour, int kind) {
    const engine::Texture* texture = current_texture(name);
    if (!texture) return;
    // The part's size is also the size drawn, so it appears unscaled.
    const engine::SourceRect source{sx, sy, pw, ph};
    engine::Sprite sprite = at(x, y, pw, ph);
    sprite.source = &source;
    draw(texture, colour, kind, sprite);
}

void DrawImagePartEx(const std::string& name, float sx, float sy, float cx, float cy, float pw,
                     float ph, float angle, TColour colour, int kind) {
    const engine::Texture* texture = current_texture(name);
    if (!texture) return;
    const engine::SourceRect source{sx, sy, pw, ph};
    engine::Sprite sprite = centred(cx, cy, pw, ph, angle);
    sprite.source = &source;
    draw(texture, colour, kind, sprite);
}

// The frame count must not be 0. Halves round to the even number, so with 4 frames a counter of
// 2.5 shows frame 2, 5.2 shows frame 1 and -1 gives -1.
int StripFrame(float counter, int frames) {
    return static_cast<int>(static_cast<long long>(std::nearbyint(counter)) % frames);
}

// A negative counter gives a negative frame, whose region lies left of the strip and wraps
// around to its right end, as texture addressing wraps.
void DrawImageStrip(const std::string& name, float& counter, TColour colour, float cx, float cy,
                    float speed, float angle, float sx, float sy, int kind) {
    // The caller's counter moves on before the picture is looked up, so the animation keeps its
    // pace even when nothing can be drawn.
    counter += speed;
    const engine::Texture* texture = current_texture(name);
    if (!texture || texture->height <= 0) return;
    const int side = texture->height;
    // Frames are squares as high as the strip: 512 x 128 holds 4. A picture narrower than it is
    // high holds none, and the test below keeps StripFrame from dividing by 0.
    const int frames = texture->width / side;
    if (frames == 0) return;
    int left = StripFrame(counter, frames) * side;
    // With 4 frames of 128, frame -1 starts at -128 + 512 = 384, the last frame.
    if (left < 0) left += texture->width;
    const engine::SourceRect source{static_cast<float>(left), 0, static_cast<float>(side),
                                    static_cast<float>(side)};
    engine::Sprite sprite = centred(cx, cy, side * sx, side * sy, angle);
    sprite.source = &source;
    draw(texture, colour, kind, sprite);
}

void fill_screen(unsigned rgb, float alpha) {
    engine::set_blend_mode(engine::BlendMode::normal);
    // Alpha is rounded, not cut off, so 127.6 gives 128. It must lie within 0 to 255 to fit the
    // byte.
    engine::fill_rect(0, 0, core::screen_width, core::screen_height, rgb,
                      static_cast<std::uint8_t>(std::nearbyint(alpha)));
}

}  // namespace resources
