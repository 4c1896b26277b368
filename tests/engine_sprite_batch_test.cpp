// Sprites drawn many to a call, and the turned copies they are drawn from on the headless
// software screen, checked on its pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/draw2d.h"
#include "engine/headless.h"
#include "engine/texture.h"
#include "engine/turned_memory.h"
#include "render_fixture.h"

using engine::BlendMode;
using engine::Sprite;
using engine::Texture;
using render_fixture::run_headless;
using render_fixture::sprite_of;

namespace {

// A picture whose every texel differs, so that a texel out of place shows.
Texture* pattern(int w, int h) {
    std::vector<std::uint8_t> texels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            texels.insert(texels.end(), {static_cast<std::uint8_t>(x * 255 / w),
                                         static_cast<std::uint8_t>(y * 255 / h),
                                         static_cast<std::uint8_t>((x + y) % 2 ? 255 : 60), 255});
        }
    }
    return engine::texture_from_pixels(w, h, texels.data());
}

// The pixels of the rectangle, row by row.
std::vector<std::uint32_t> pixels(int left, int top, int w, int h) {
    std::vector<std::uint32_t> out;
    for (int y = top; y < top + h; ++y) {
        for (int x = left; x < left + w; ++x)
            out.push_back(engine::headless::pixel(x, y));
    }
    return out;
}

}  // namespace

// What one call works out for all its sprites (the modes, the screen, the turned copies) is
// the same that a call for each sprite works out: sprites of every kind, overlapping, come out
// alike whether drawn in one call on the left half or one at a time on the right half.
TEST(SpriteBatch, OneCallDrawsWhatACallForEachSpriteDraws) {
    static const engine::SourceRect corner{2, 1, 6, 5};
    static const std::uint32_t one_colour[4] = {0xFF80C0FF, 0xFF80C0FF, 0xFF80C0FF, 0xFF80C0FF};
    static const std::uint32_t gradient[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF};
    static const engine::CornerOffsets pulled{{-6, 4, 0, 3}, {2, 0, -5, 1}};
    std::vector<Sprite> sprites = {
        sprite_of(20, 20, 48, 32, 0, 0xFFFFFFFF),         // upright
        sprite_of(40, 30, 48, 32, 30, 0xC0FFFFFF),        // turned, scaled alike
        sprite_of(120, 20, 96, 32, 90, 0xFFFFC080),       // a quarter turn scaled unalike
        sprite_of(120, 120, 96, 32, 30, 0xFFFFFFFF),      // turned, scaled unalike: as corners
        sprite_of(250, 40, 64, 64, -135, 0x00FFFFFF),     // alpha 0
        sprite_of(260, 60, 48, 32, 200, 0xFF40FF40),      // turned and tinted
        sprite_of(20, 200, 60, 50, 45, 0xFFFFFFFF),       // one corner colour: turned as well
        sprite_of(140, 220, 60, 50, 10, 0xFFFFFFFF),      // four corner colours
        sprite_of(300, 200, 60, 50, 60, 0xFFFFFFFF),      // part of the picture
        sprite_of(380, 300, 60, 50, 15, 0xFFFFFFFF),      // corners pulled out of shape
        sprite_of(60, 400, 300, 200, 0.5f, 0xA0FFFFFF)};  // large, covering most of them
    sprites[6].vertex_colours = one_colour;
    sprites[7].vertex_colours = gradient;
    sprites[8].source = &corner;
    sprites[9].offsets = &pulled;
    Texture* picture = nullptr;
    render_fixture::Run run;
    run.load = [&] { picture = pattern(16, 8); };
    run.draw = [&] {
        for (BlendMode blend : {BlendMode::normal, BlendMode::add}) {
            engine::set_blend_mode(blend);
            engine::draw_sprites(picture, sprites.data(), static_cast<int>(sprites.size()));
            for (Sprite one : sprites) {
                one.x += 512;
                engine::draw_sprite(picture, one);
            }
        }
        engine::set_blend_mode(BlendMode::normal);
    };
    ASSERT_TRUE(run_headless(run));
    const std::vector<std::uint32_t> left = pixels(0, 0, 512, 768);
    EXPECT_EQ(left, pixels(512, 0, 512, 768));
    EXPECT_NE(left, std::vector<std::uint32_t>(left.size(), left.front())) << "nothing drawn";
    engine::texture_delete(picture);
}

// A large picture turned to more angles than its copies' room holds loses the least recently
// drawn copy and makes it again when that angle comes back, which then draws as it did at first.
TEST(SpriteBatch, AnAngleWhoseCopyMadeRoomDrawsAsBeforeWhenItComesBack) {
    Texture* picture = nullptr;
    std::vector<std::uint32_t> first;
    const Sprite turned = sprite_of(212, 84, 600, 600, 15, 0xFFFFFFFF);
    render_fixture::Run run;
    run.load = [&] { picture = pattern(600, 600); };
    run.draw = [&] { engine::draw_sprite(picture, turned); };
    ASSERT_TRUE(run_headless(run));
    first = pixels(0, 0, 1024, 768);
    engine::texture_delete(picture);

    // Copies of 15, 30, 45 and 60 degrees outgrow the room of one picture's copies.
    long frame = 0;
    run.frames = 2;
    run.draw = [&] {
        if (frame++ == 0) {
            for (float angle : {15.0f, 30.0f, 45.0f, 60.0f}) {
                Sprite at = turned;
                at.angle = angle;
                engine::draw_sprite(picture, at);
            }
        } else {
            engine::fill_rect(0, 0, 1024, 768, 0x000000, 255);
            engine::draw_sprite(picture, turned);
        }
    };
    ASSERT_TRUE(run_headless(run));
    EXPECT_EQ(first, pixels(0, 0, 1024, 768));
    engine::texture_delete(picture);
}

// Many large pictures turned hold no more than the turned copies' total: the copies drawn
// longest ago, of any picture, go first, and an angle whose copy went draws as it did at first.
TEST(SpriteBatch, TurnedCopiesOfManyPicturesStayWithinTheirTotal) {
    constexpr int pictures = 20;  // about 4 MB of turned copy each
    std::vector<Texture*> textures;
    const Sprite turned = sprite_of(212, 84, 600, 600, 15, 0xFFFFFFFF);
    std::vector<std::uint32_t> first;
    std::size_t most = 0;
    long frame = 0;
    render_fixture::Run run;
    run.frames = 3;
    run.load = [&] {
        for (int i = 0; i < pictures; ++i)
            textures.push_back(pattern(600, 600));
    };
    run.before_frame = [&](long) {
        most = std::max(most, engine::turned_copies_bytes());
        if (frame == 1) first = pixels(0, 0, 1024, 768);
    };
    run.draw = [&] {
        engine::fill_rect(0, 0, 1024, 768, 0x000000, 255);
        if (frame++ == 1) {
            for (Texture* texture : textures)
                engine::draw_sprite(texture, turned);
        }
        engine::draw_sprite(textures.front(), turned);
    };
    ASSERT_TRUE(run_headless(run));
    EXPECT_EQ(first, pixels(0, 0, 1024, 768));
    EXPECT_LE(most, engine::turned_copies_budget());
    EXPECT_GT(most, engine::turned_copies_budget() - (8u << 20));
    for (Texture* texture : textures)
        engine::texture_delete(texture);
}

// Sprites of no width or no height (a spark born at scale 0) draw nothing, turned or not, and
// make no turned copy for it.
TEST(SpriteBatch, SpritesOfNoSizeDrawNothingAndTurnNothing) {
    Texture* picture = nullptr;
    std::vector<Sprite> sprites;
    for (float angle : {0.0f, 15.0f, 90.0f, 200.0f}) {
        sprites.push_back(sprite_of(100, 100, 0, 0, angle, 0xFFFFFFFF));
        sprites.push_back(sprite_of(200, 100, 0, 40, angle, 0xFFFFFFFF));
        sprites.push_back(sprite_of(300, 100, 40, 0, angle, 0xFFFFFFFF));
    }
    std::size_t turned_bytes = 1;
    render_fixture::Run run;
    run.load = [&] { picture = pattern(40, 40); };
    run.draw = [&] {
        engine::fill_rect(0, 0, 1024, 768, 0x204060, 255);
        for (BlendMode blend : {BlendMode::normal, BlendMode::add}) {
            engine::set_blend_mode(blend);
            engine::draw_sprites(picture, sprites.data(), static_cast<int>(sprites.size()));
            for (const Sprite& sprite : sprites)
                engine::draw_sprite(picture, sprite);
        }
        engine::set_blend_mode(BlendMode::normal);
        turned_bytes = engine::turned_copies_bytes();
    };
    ASSERT_TRUE(run_headless(run));
    EXPECT_EQ(turned_bytes, 0u);
    EXPECT_EQ(pixels(0, 0, 1024, 768),
              std::vector<std::uint32_t>(1024 * 768, engine::headless::pixel(0, 0)));
    EXPECT_EQ(engine::headless::pixel(0, 0) & 0xFFFFFF, 0x204060u);
    engine::texture_delete(picture);
}
