// Quads of the shapes that the software screen copies itself, checked on pixels of the
// headless screen: what the triangles would have drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/draw2d.h"
#include "engine/headless.h"
#include "engine/screen.h"
#include "engine/texture.h"
#include "render_fixture.h"

using engine::Texture;
using render_fixture::pixel_is;
using render_fixture::run_headless;

namespace {

// Red, green / blue, white.
const std::uint8_t chequer_texels[16] = {255, 0, 0,   255, 0,   255, 0,   255,
                                         0,   0, 255, 255, 255, 255, 255, 255};

}  // namespace

// A sprite of negative size comes out mirrored, whichever way the copy is drawn.
TEST(EngineCopyShapes, ANegativeSizeMirrorsThePicture) {
    struct Case {
        const char* name;
        float w, h;
        std::uint32_t colour;
        std::uint32_t top_left, top_right, bottom_left, bottom_right;
    };
    const Case cases[] = {
        {"mirrored left to right", -200, 200, 0xFFFFFFFF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0x0000FF},
        {"mirrored top to bottom", 200, -200, 0xFFFFFFFF, 0x0000FF, 0xFFFFFF, 0xFF0000, 0x00FF00},
        {"both, as a glow of negative size", -200, -200, 0xFFFFFFFF, 0xFFFFFF, 0x0000FF, 0x00FF00,
         0xFF0000},
        {"both, at half alpha over black", -200, -200, 0x80FFFFFF, 0x808080, 0x000080, 0x008000,
         0x800000},
        {"unscaled, both", -2, -2, 0xFFFFFFFF, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture* chequer = nullptr;
        render_fixture::Run run;
        run.load = [&] { chequer = engine::texture_from_pixels(2, 2, chequer_texels); };
        run.draw = [&] {
            engine::set_blend_mode(engine::BlendMode::normal);
            engine::set_colour_mode(engine::ColourMode::mix);
            // Placed so that it covers its size from (100, 100) either way.
            const float x = c.w < 0 ? 100 - c.w : 100;
            const float y = c.h < 0 ? 100 - c.h : 100;
            engine::draw_sprite(chequer, render_fixture::sprite_of(x, y, c.w, c.h, 0, c.colour));
        };
        ASSERT_TRUE(run_headless(run));
        engine::texture_delete(chequer);
        const int near_x = 100, far_x = 100 + static_cast<int>(std::abs(c.w)) - 1;
        const int near_y = 100, far_y = 100 + static_cast<int>(std::abs(c.h)) - 1;
        EXPECT_TRUE(pixel_is(near_x, near_y, c.top_left, 2));
        EXPECT_TRUE(pixel_is(far_x, near_y, c.top_right, 2));
        EXPECT_TRUE(pixel_is(near_x, far_y, c.bottom_left, 2));
        EXPECT_TRUE(pixel_is(far_x, far_y, c.bottom_right, 2));
        EXPECT_TRUE(pixel_is(far_x + 1, far_y + 1, 0x000000, 0));
    }
}

// A gradient's colours stay with their corners when the sprite is upside down.
TEST(EngineCopyShapes, AnUpsideDownGradientKeepsItsColoursAtTheirCorners) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    const std::uint32_t red_to_blue[4] = {0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF};
    Texture* picture = nullptr;
    render_fixture::Run run;
    run.load = [&] { picture = engine::texture_from_pixels(1, 1, white); };
    run.draw = [&] {
        engine::Sprite sprite = render_fixture::sprite_of(100, 500, 100, -200, 0, 0xFFFFFFFF);
        sprite.vertex_colours = red_to_blue;
        engine::draw_sprite(picture, sprite);
    };
    ASSERT_TRUE(run_headless(run));
    engine::texture_delete(picture);
    // Drawn from y 500 up to 300: the first corners, red, at the bottom.
    EXPECT_TRUE(pixel_is(150, 301, 0x0000FF, 6));
    EXPECT_TRUE(pixel_is(150, 498, 0xFF0000, 6));
    EXPECT_TRUE(pixel_is(150, 400, 0x800080, 6));
}

// A sprite whose top corners are pulled sideways, as a palm sways, leans row by row: each row
// shows the picture's row, shifted by the lean at that height.
TEST(EngineCopyShapes, ALeaningSpriteShiftsEachRowByItsLean) {
    // Two texels: red on the left, blue on the right.
    const std::uint8_t halves[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    static const engine::CornerOffsets lean{{20, 20, 0, 0}, {0, 0, 0, 0}};
    Texture* picture = nullptr;
    render_fixture::Run run;
    run.load = [&] { picture = engine::texture_from_pixels(2, 1, halves); };
    run.draw = [&] {
        engine::Sprite sprite = render_fixture::sprite_of(100, 100, 100, 100, 0, 0xFFFFFFFF);
        sprite.offsets = &lean;
        engine::draw_sprite(picture, sprite);
    };
    ASSERT_TRUE(run_headless(run));
    engine::texture_delete(picture);
    struct Point {
        int x, y;
        std::uint32_t rgb;
    };
    // At the top the sprite spans 120 .. 220, halfway down 110 .. 210, at the bottom 100 .. 200.
    const Point points[] = {{115, 101, 0x000000}, {125, 101, 0xFF0000}, {165, 101, 0xFF0000},
                            {175, 101, 0x0000FF}, {215, 101, 0x0000FF}, {225, 101, 0x000000},
                            {105, 150, 0x000000}, {115, 150, 0xFF0000}, {155, 150, 0xFF0000},
                            {165, 150, 0x0000FF}, {205, 150, 0x0000FF}, {215, 150, 0x000000},
                            {102, 198, 0xFF0000}, {148, 198, 0xFF0000}, {152, 198, 0x0000FF},
                            {198, 198, 0x0000FF}, {202, 198, 0x000000}};
    for (const Point& p : points)
        EXPECT_TRUE(pixel_is(p.x, p.y, p.rgb, 0));
}

// A sprite turned and scaled unalike both ways shows each quarter of the picture where the turn
// takes it, and nothing outside.
TEST(EngineCopyShapes, ATurnedSpriteScaledUnalikeKeepsItsQuartersInPlace) {
    Texture* chequer = nullptr;
    render_fixture::Run run;
    run.load = [&] { chequer = engine::texture_from_pixels(2, 2, chequer_texels); };
    run.draw = [&] {
        engine::draw_sprite(chequer, render_fixture::sprite_of(300, 250, 200, 100, 30, 0xFFFFFFFF));
    };
    ASSERT_TRUE(run_headless(run));
    engine::texture_delete(chequer);
    // Clockwise by 30 degrees about the centre (400, 300), on the y-down screen.
    const float c = std::cos(static_cast<float>(M_PI) / 6),
                s = std::sin(static_cast<float>(M_PI) / 6);
    struct Case {
        float u, v;  // from the centre, along the picture's axes
        std::uint32_t rgb;
    };
    const Case cases[] = {{-50, -25, 0xFF0000}, {50, -25, 0x00FF00}, {-50, 25, 0x0000FF},
                          {50, 25, 0xFFFFFF},   {0, -70, 0x000000},  {120, 0, 0x000000}};
    for (const Case& at : cases) {
        const int x = static_cast<int>(std::lround(400 + at.u * c - at.v * s));
        const int y = static_cast<int>(std::lround(300 + at.u * s + at.v * c));
        EXPECT_TRUE(pixel_is(x, y, at.rgb, 0));
    }
}

// A part of a picture turned by quarters, as a puzzle's tiles lie, covers its own square
// exactly, each quarter where the turn takes it.
TEST(EngineCopyShapes, APartTurnedByQuartersCoversItsSquareExactly) {
    // The chequer on the left, a grey half on the right that must never show.
    std::vector<std::uint8_t> strip(4 * 2 * 4, 128);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            std::copy_n(chequer_texels + (y * 2 + x) * 4, 4, strip.begin() + (y * 4 + x) * 4);
        }
    }
    const engine::SourceRect part{0, 0, 2, 2};
    struct Case {
        float angle;
        std::uint32_t top_left, top_right, bottom_right, bottom_left;
    };
    const Case cases[] = {{90, 0x0000FF, 0xFF0000, 0x00FF00, 0xFFFFFF},
                          {180, 0xFFFFFF, 0x0000FF, 0xFF0000, 0x00FF00},
                          {270, 0x00FF00, 0xFFFFFF, 0x0000FF, 0xFF0000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Texture* picture = nullptr;
        render_fixture::Run run;
        run.load = [&] { picture = engine::texture_from_pixels(4, 2, strip.data()); };
        run.draw = [&] {
            engine::Sprite sprite =
                render_fixture::sprite_of(100, 100, 128, 128, c.angle, 0xFFFFFFFF);
            sprite.source = &part;
            engine::draw_sprite(picture, sprite);
        };
        ASSERT_TRUE(run_headless(run));
        engine::texture_delete(picture);
        EXPECT_TRUE(pixel_is(100, 100, c.top_left, 0));
        EXPECT_TRUE(pixel_is(227, 100, c.top_right, 0));
        EXPECT_TRUE(pixel_is(227, 227, c.bottom_right, 0));
        EXPECT_TRUE(pixel_is(100, 227, c.bottom_left, 0));
        for (const auto& [x, y] : {std::pair{99, 150}, {228, 150}, {150, 99}, {150, 228}})
            EXPECT_TRUE(pixel_is(x, y, 0x000000, 0));
    }
}
