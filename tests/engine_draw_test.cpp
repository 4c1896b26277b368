// Drawing through the engine layer, checked on pixels of the headless offscreen window.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/draw2d.h"
#include "engine/headless.h"
#include "engine/screen.h"
#include "engine/texture.h"
#include "render_fixture.h"

using engine::BlendMode;
using engine::ColourMode;
using engine::Sprite;
using engine::Texture;
using render_fixture::pixel_is;
using render_fixture::run_headless;

namespace {

void draw(const Texture* texture, float x, float y, float w, float h, std::uint32_t colour,
          float angle = 0, const std::uint32_t* vertex_colours = nullptr) {
    Sprite sprite = render_fixture::sprite_of(x, y, w, h, angle, colour);
    sprite.vertex_colours = vertex_colours;
    engine::draw_sprite(texture, sprite);
}

void modes(BlendMode blend, ColourMode colour) {
    engine::set_blend_mode(blend);
    engine::set_colour_mode(colour);
}

struct Textures {
    Texture* white = nullptr;
    Texture* orange = nullptr;        // 200, 100, 50
    Texture* faint_orange = nullptr;  // the same at alpha 128
};

}  // namespace

TEST(EngineDraw, BlendKindsColourModesAndFillsMixAsTheyShould) {
    Textures t;
    struct Case {
        const char* name;
        std::function<void(float x, float y)> draw;
        std::uint32_t expected;
    };
    const std::vector<Case> cases = {
        {"normal: white at alpha 128 over red",
         [&](float x, float y) {
             engine::fill_rect(x, y, 100, 100, 0xFF0000, 255);
             modes(BlendMode::normal, ColourMode::mix);
             draw(t.white, x, y, 100, 100, 0x80FFFFFF);
         },
         0xFF8080},
        {"additive: green tint added to dark red",
         [&](float x, float y) {
             engine::fill_rect(x, y, 100, 100, 0x640000, 255);
             modes(BlendMode::add, ColourMode::mix);
             draw(t.white, x, y, 100, 100, 0xFF00C800);
         },
         0x64C800},
        {"additive at alpha 128 adds half",
         [&](float x, float y) {
             engine::fill_rect(x, y, 100, 100, 0x640000, 255);
             modes(BlendMode::add, ColourMode::mix);
             draw(t.white, x, y, 100, 100, 0x8000C800);
         },
         0x646400},
        {"mix: texel times tint",
         [&](float x, float y) {
             modes(BlendMode::normal, ColourMode::mix);
             draw(t.orange, x, y, 100, 100, 0xFF80FF00);
         },
         0x646400},
        {"set: the tint replaces the texel colour",
         [&](float x, float y) {
             modes(BlendMode::normal, ColourMode::set);
             draw(t.orange, x, y, 100, 100, 0xFF0000FF);
         },
         0x0000FF},
        {"set keeps the texture's alpha",
         [&](float x, float y) {
             modes(BlendMode::normal, ColourMode::set);
             draw(t.faint_orange, x, y, 100, 100, 0xFF00FF00);
         },
         0x008000},
        {"vertex colours are scaled by the sprite's alpha",
         [&](float x, float y) {
             modes(BlendMode::normal, ColourMode::mix);
             const std::uint32_t green[4] = {0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00};
             draw(t.white, x, y, 100, 100, 0x80FFFFFF, 0, green);
         },
         0x008000},
        {"filled rectangle at alpha 64 over white",
         [&](float x, float y) {
             modes(BlendMode::normal, ColourMode::mix);
             engine::fill_rect(x, y, 100, 100, 0xFFFFFF, 255);
             engine::fill_rect(x, y, 100, 100, 0x0000FF, 64);
         },
         0xBFBFFF},
        {"filled rectangle added",
         [&](float x, float y) {
             modes(BlendMode::normal, ColourMode::mix);
             engine::fill_rect(x, y, 100, 100, 0x646464, 255);
             engine::set_blend_mode(BlendMode::add);
             engine::fill_rect(x, y, 100, 100, 0x320000, 255);
         },
         0x966464},
    };
    render_fixture::Run run;
    run.load = [&] {
        t.white = engine::texture_blank(64, 64, 0xFFFFFFFF);
        t.orange = engine::texture_blank(64, 64, 0xFFC86432);
        t.faint_orange = engine::texture_blank(64, 64, 0x80C86432);
    };
    run.draw = [&] {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            cases[i].draw(static_cast<float>(i % 8) * 120, static_cast<float>(i / 8) * 120);
        }
    };
    ASSERT_TRUE(run_headless(run));
    for (Texture* texture : {t.white, t.orange, t.faint_orange})
        engine::texture_delete(texture);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_TRUE(pixel_is(static_cast<int>(i % 8) * 120 + 50, static_cast<int>(i / 8) * 120 + 50,
                             cases[i].expected));
    }
}

// The software renderer once showed only the first texel of a 2 x 2 texture under
// per-vertex colours, so the quad came out near-black.
TEST(EngineDraw, PerVertexColoursOnATwoByTwoTextureKeepEveryTexel) {
    const std::uint8_t texels[16] = {255, 0, 0,   255, 0,   255, 0,   255,   // red, green
                                     0,   0, 255, 255, 255, 255, 255, 255};  // blue, white
    const std::uint32_t white_to_grey[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFF808080, 0xFF808080};
    const std::uint32_t corners[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    Texture* chequer = nullptr;
    Texture* white = nullptr;
    render_fixture::Run run;
    run.load = [&] {
        chequer = engine::texture_from_pixels(2, 2, texels);
        white = engine::texture_blank(2, 2, 0xFFFFFFFF);
    };
    run.draw = [&] {
        draw(chequer, 100, 100, 200, 200, 0xFFFFFFFF, 0, white_to_grey);
        draw(white, 400, 100, 200, 200, 0xFFFFFFFF, 0, corners);
    };
    ASSERT_TRUE(run_headless(run));
    engine::texture_delete(chequer);
    engine::texture_delete(white);
    struct Probe {
        int x, y;
        std::uint32_t rgb;
        int tolerance;
    };
    // A quarter of the way down the gradient is 223, three quarters down 160.
    const Probe probes[] = {
        {150, 150, 0xDF0000, 6},  {250, 150, 0x00DF00, 6},  {150, 250, 0x0000A0, 6},
        {250, 250, 0xA0A0A0, 6},  {403, 103, 0xFF0000, 12}, {596, 103, 0x00FF00, 12},
        {596, 296, 0x0000FF, 12}, {403, 296, 0xFFFFFF, 12},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(pixel_is(p.x, p.y, p.rgb, p.tolerance));
}

TEST(EngineDraw, RotationTurnsClockwiseAboutTheCentre) {
    // Left half red, right half green, as a 2 x 1 texture and as a larger one.
    const std::uint8_t two_texels[8] = {255, 0, 0, 255, 0, 255, 0, 255};
    std::vector<std::uint8_t> large(64 * 32 * 4);
    for (int i = 0; i < 64 * 32; ++i) {
        bool left = i % 64 < 32;
        large[i * 4 + 0] = left ? 255 : 0;
        large[i * 4 + 1] = left ? 0 : 255;
        large[i * 4 + 3] = 255;
    }
    struct Case {
        float angle;
        std::uint32_t top, bottom, left, right;  // beside the centre, 70 pixels out
    };
    const Case cases[] = {
        {90, 0xFF0000, 0x00FF00, 0, 0},
        {-90, 0x00FF00, 0xFF0000, 0, 0},
        {180, 0, 0, 0x00FF00, 0xFF0000},
    };
    std::vector<Texture*> textures;
    render_fixture::Run run;
    run.load = [&] {
        textures = {engine::texture_from_pixels(2, 1, two_texels),
                    engine::texture_from_pixels(64, 32, large.data())};
    };
    run.draw = [&] {
        for (std::size_t t = 0; t < textures.size(); ++t) {
            for (int c = 0; c < 3; ++c) {
                // A 200 x 40 bar centred on (150 + 250c, 150 + 300t).
                draw(textures[t], 50.0f + 250 * c, 130.0f + 300 * t, 200, 40, 0xFFFFFFFF,
                     cases[c].angle);
            }
        }
    };
    ASSERT_TRUE(run_headless(run));
    for (Texture* texture : textures)
        engine::texture_delete(texture);
    for (int t = 0; t < 2; ++t) {
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(testing::Message() << "texture " << t << ", angle " << cases[c].angle);
            int cx = 150 + 250 * c;
            int cy = 150 + 300 * t;
            EXPECT_TRUE(pixel_is(cx, cy - 70, cases[c].top));
            EXPECT_TRUE(pixel_is(cx, cy + 70, cases[c].bottom));
            EXPECT_TRUE(pixel_is(cx - 70, cy, cases[c].left));
            EXPECT_TRUE(pixel_is(cx + 70, cy, cases[c].right));
        }
    }
}

TEST(EngineDraw, NestedClipRectanglesIntersect) {
    render_fixture::Run run;
    run.draw = [] {
        engine::clip_push(100, 100, 200, 200);
        engine::clip_push(150, 50, 100, 300);  // cut to 150, 100, 100 x 200
        engine::fill_rect(0, 0, 1024, 768, 0xFFFFFF, 255);
        engine::clip_push(500, 500, 10, 10);  // outside both: nothing shows
        engine::fill_rect(0, 0, 1024, 768, 0xFF0000, 255);
        engine::clip_pop();
        engine::clip_pop();
        engine::fill_rect(110, 110, 20, 20, 0x00FF00, 255);  // inside the outer one only
        engine::clip_pop();
        engine::fill_rect(600, 600, 20, 20, 0x0000FF, 255);  // no clip left
    };
    ASSERT_TRUE(run_headless(run));
    EXPECT_TRUE(pixel_is(200, 200, 0xFFFFFF));
    EXPECT_TRUE(pixel_is(150, 100, 0xFFFFFF));
    EXPECT_TRUE(pixel_is(249, 299, 0xFFFFFF));
    EXPECT_TRUE(pixel_is(149, 200, 0x000000));
    EXPECT_TRUE(pixel_is(250, 200, 0x000000));
    EXPECT_TRUE(pixel_is(200, 99, 0x000000));
    EXPECT_TRUE(pixel_is(200, 300, 0x000000));
    EXPECT_TRUE(pixel_is(505, 505, 0x000000));
    EXPECT_TRUE(pixel_is(120, 120, 0x00FF00));
    EXPECT_TRUE(pixel_is(610, 610, 0x0000FF));
}

// A scaled picture cut by a clip rectangle keeps each texel where it belongs.
TEST(EngineDraw, ClippedScaledSpriteKeepsItsTexelsInPlace) {
    const std::uint8_t texels[16] = {255, 0, 0,   255, 0,   255, 0,   255,
                                     0,   0, 255, 255, 255, 255, 255, 255};
    Texture* chequer = nullptr;
    render_fixture::Run run;
    run.load = [&] { chequer = engine::texture_from_pixels(2, 2, texels); };
    run.draw = [&] {
        engine::clip_push(170, 170, 60, 60);
        draw(chequer, 100, 100, 200, 200, 0xFFFFFFFF);
        engine::clip_pop();
    };
    ASSERT_TRUE(run_headless(run));
    engine::texture_delete(chequer);
    EXPECT_TRUE(pixel_is(180, 180, 0xFF0000));
    EXPECT_TRUE(pixel_is(220, 180, 0x00FF00));
    EXPECT_TRUE(pixel_is(180, 220, 0x0000FF));
    EXPECT_TRUE(pixel_is(220, 220, 0xFFFFFF));
    EXPECT_TRUE(pixel_is(165, 200, 0x000000));
}

// A picture scaled far past the screen's edges, as the diary's chapter picture grows, keeps
// every part of it in place instead of shearing along the triangles' seams.
TEST(EngineDraw, APictureLargerThanTheScreenKeepsItsQuartersInPlace) {
    constexpr int side = 256;
    std::vector<std::uint8_t> quarters(side * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const std::uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
            const std::uint32_t rgb = colours[(y >= side / 2) * 2 + (x >= side / 2)];
            std::uint8_t* texel = &quarters[static_cast<size_t>((y * side + x) * 4)];
            texel[0] = rgb >> 16 & 0xFF;
            texel[1] = rgb >> 8 & 0xFF;
            texel[2] = rgb & 0xFF;
            texel[3] = 255;
        }
    }
    Texture* picture = nullptr;
    render_fixture::Run run;
    run.load = [&] { picture = engine::texture_from_pixels(side, side, quarters.data()); };
    run.draw = [&] { draw(picture, -1024, -768, 3072, 2304, 0xFFFFFFFF); };
    ASSERT_TRUE(run_headless(run));
    engine::texture_delete(picture);
    EXPECT_TRUE(pixel_is(20, 20, 0xFF0000));
    EXPECT_TRUE(pixel_is(1000, 20, 0x00FF00));
    EXPECT_TRUE(pixel_is(20, 740, 0x0000FF));
    EXPECT_TRUE(pixel_is(1000, 740, 0xFFFFFF));
    // Beside the middle, well away from the quarters' edges.
    EXPECT_TRUE(pixel_is(440, 320, 0xFF0000));
    EXPECT_TRUE(pixel_is(590, 320, 0x00FF00));
    EXPECT_TRUE(pixel_is(440, 450, 0x0000FF));
    EXPECT_TRUE(pixel_is(590, 450, 0xFFFFFF));
}

TEST(EngineDraw, RenderTargetCoversTheWholeScreenAndDrawsBackStretched) {
    Texture* still = nullptr;
    engine::RenderTarget* target = nullptr;
    std::vector<std::uint8_t> read_back;
    render_fixture::Run run;
    run.load = [&] {
        still = engine::texture_blank(512, 512, 0);
        target = engine::target_create(still);
    };
    run.draw = [&] {
        modes(BlendMode::normal, ColourMode::mix);
        engine::target_select(target);
        engine::fill_rect(0, 0, 512, 384, 0xFF0000, 255);  // the top-left quarter
        engine::target_select(nullptr);
        read_back = engine::texture_pixels(still);
        draw(still, 0, 0, 1024, 768, 0xFFFFFFFF);
        // The set mode's white copy follows what was drawn into the target.
        engine::set_colour_mode(ColourMode::set);
        draw(still, 0, 0, 1024, 768, 0xFF0000FF);
    };
    ASSERT_TRUE(run_headless(run));
    engine::target_delete(target);
    engine::texture_delete(still);
    ASSERT_EQ(read_back.size(), 512u * 512 * 4);
    auto texel = [&](int x, int y) {
        const std::uint8_t* p = &read_back[(y * 512 + x) * 4];
        return std::uint32_t{p[0]} << 24 | p[1] << 16 | p[2] << 8 | p[3];
    };
    EXPECT_EQ(texel(10, 10), 0xFF0000FFu);
    EXPECT_EQ(texel(255, 255), 0xFF0000FFu);
    EXPECT_EQ(texel(256, 256), 0u);
    EXPECT_TRUE(pixel_is(100, 100, 0x0000FF));
    EXPECT_TRUE(pixel_is(510, 380, 0x0000FF));
    EXPECT_TRUE(pixel_is(520, 100, 0x000000));
    EXPECT_TRUE(pixel_is(100, 400, 0x000000));
}

// SDL refuses a whole geometry call over one texture coordinate past the texture.
TEST(EngineDraw, SourceRectanglePastThePictureSpoilsNoOtherSprite) {
    Texture* red = nullptr;
    render_fixture::Run run;
    run.load = [&] { red = engine::texture_blank(4, 4, 0xFFFF0000); };
    run.draw = [&] {
        draw(red, 0, 0, 50, 50, 0xFFFFFFFF);
        const engine::SourceRect past{1, 2, 4, 4};  // reaches a column and two rows beyond
        Sprite sprite;
        sprite.x = 100;
        sprite.w = 50;
        sprite.h = 50;
        sprite.source = &past;
        engine::draw_sprite(red, sprite);
        draw(red, 200, 0, 50, 50, 0xFFFFFFFF);
    };
    ASSERT_TRUE(run_headless(run));
    engine::texture_delete(red);
    EXPECT_TRUE(pixel_is(25, 25, 0xFF0000));
    EXPECT_TRUE(pixel_is(125, 25, 0xFF0000));
    EXPECT_TRUE(pixel_is(225, 25, 0xFF0000));
}

TEST(EngineDraw, DeletingATextureFirstDrawsWhatIsPendingWithIt) {
    Texture* red = nullptr;
    Texture* green = nullptr;
    render_fixture::Run run;
    run.load = [&] {
        red = engine::texture_blank(8, 8, 0xFFFF0000);
        green = engine::texture_blank(8, 8, 0xFF00FF00);
    };
    run.draw = [&] {
        draw(red, 0, 0, 100, 100, 0xFFFFFFFF);
        engine::texture_delete(red);
        draw(green, 200, 0, 100, 100, 0xFFFFFFFF);
    };
    ASSERT_TRUE(run_headless(run));
    EXPECT_TRUE(pixel_is(50, 50, 0xFF0000));
    EXPECT_TRUE(pixel_is(250, 50, 0x00FF00));
    engine::texture_delete(green);  // after the screen closed
}

// A picture turned by quarters lands texel for pixel where turning it by hand puts it, and one
// turned by 45 degrees covers the diamond of the turned square and leaves its corners alone.
TEST(EngineDraw, TurnedPicturesCoverWhatTheTurnedPictureCovers) {
    // Three columns (red, green, blue) over two rows (the second darker).
    std::vector<std::uint8_t> texels;
    for (int row = 0; row < 2; ++row) {
        for (std::uint32_t rgb : {0xFF0000u, 0x00FF00u, 0x0000FFu}) {
            const std::uint32_t shade = row ? (rgb >> 1) & 0x7F7F7F : rgb;
            texels.insert(texels.end(), {static_cast<std::uint8_t>(shade >> 16),
                                         static_cast<std::uint8_t>(shade >> 8),
                                         static_cast<std::uint8_t>(shade), 255});
        }
    }
    const auto texel = [&](int column, int row) {
        const std::uint8_t* t = &texels[static_cast<std::size_t>((row * 3 + column) * 4)];
        return static_cast<std::uint32_t>(t[0] << 16 | t[1] << 8 | t[2]);
    };
    Texture* picture = nullptr;
    Texture* square = nullptr;
    render_fixture::Run run;
    run.load = [&] {
        picture = engine::texture_from_pixels(3, 2, texels.data());
        square = engine::texture_blank(40, 40, 0xFFFFFFFF);
    };
    run.draw = [&] {
        // Each 3 x 2 picture centred on (100 + 100q, 100): width 3 and height 2 from x 98.5.
        for (int q = 0; q < 4; ++q)
            draw(picture, 98.5f + 100 * q, 99, 3, 2, 0xFFFFFFFF, 90.0f * q);
        draw(square, 480, 280, 40, 40, 0xFFFFFFFF, 45);  // centred on (500, 300)
    };
    ASSERT_TRUE(run_headless(run));
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 2; ++row) {
            SCOPED_TRACE(testing::Message() << "texel " << column << ", " << row);
            EXPECT_TRUE(pixel_is(98 + column, 99 + row, texel(column, row), 0));
            // A quarter turn clockwise puts the first row in the right-hand column.
            EXPECT_TRUE(pixel_is(200 - row, 98 + column, texel(column, row), 0));
            EXPECT_TRUE(pixel_is(300 - column, 100 - row, texel(column, row), 0));
            EXPECT_TRUE(pixel_is(399 + row, 100 - column, texel(column, row), 0));
        }
    }
    for (auto [x, y] : {std::pair{500, 300}, {500, 274}, {474, 300}, {526, 300}, {500, 326}})
        EXPECT_TRUE(pixel_is(x, y, 0xFFFFFF)) << x << ", " << y;
    for (auto [x, y] : {std::pair{482, 282}, {518, 282}, {482, 318}, {518, 318}})
        EXPECT_TRUE(pixel_is(x, y, 0x000000)) << x << ", " << y;
    engine::texture_delete(picture);
    engine::texture_delete(square);
}

// Sprites and fills at alpha 0 change nothing in any blend, while a sprite with one opaque
// corner still draws; an opaque picture at full alpha covers what lies below, and the same
// picture at a lower alpha still blends with it.
TEST(EngineDraw, AlphaDecidesWhatShowsOfOpaqueAndClearDrawing) {
    Texture* green = nullptr;
    render_fixture::Run run;
    run.load = [&] { green = engine::texture_blank(8, 8, 0xFF00FF00); };
    run.draw = [&] {
        engine::fill_rect(0, 0, 1024, 768, 0xFF0000, 255);
        modes(BlendMode::add, ColourMode::mix);
        draw(green, 0, 0, 100, 100, 0x00FFFFFF);
        engine::fill_rect(0, 0, 100, 100, 0x00FF00, 0);
        modes(BlendMode::normal, ColourMode::set);
        draw(green, 0, 0, 100, 100, 0x00FFFFFF);
        modes(BlendMode::normal, ColourMode::mix);
        const std::uint32_t one_corner[4] = {0x00FFFFFF, 0x00FFFFFF, 0xFFFFFFFF, 0x00FFFFFF};
        draw(green, 200, 0, 100, 100, 0xFFFFFFFF, 0, one_corner);
        draw(green, 400, 0, 100, 100, 0xFFFFFFFF);
        draw(green, 600, 0, 100, 100, 0x80FFFFFF);
    };
    ASSERT_TRUE(run_headless(run));
    EXPECT_TRUE(pixel_is(50, 50, 0xFF0000, 0));
    EXPECT_GT(render_fixture::green(engine::headless::pixel(295, 95)), 200);
    EXPECT_TRUE(pixel_is(450, 50, 0x00FF00, 0));
    EXPECT_TRUE(pixel_is(650, 50, 0x7F8000, 1));
    engine::texture_delete(green);
}

// An opaque picture over the whole clip rectangle hides what was drawn below it there, and
// nothing drawn before the clip rectangle was set, nor anything it does not cover.
TEST(EngineDraw, ACoveringPictureHidesOnlyWhatLiesBelowIt) {
    Texture* red = nullptr;
    Texture* green = nullptr;
    render_fixture::Run run;
    // Loaded for each of the two runs below; the first run's pair goes before the second's.
    run.load = [&] {
        engine::texture_delete(red);
        engine::texture_delete(green);
        red = engine::texture_blank(4, 4, 0xFFFF0000);
        green = engine::texture_blank(4, 4, 0xFF00FF00);
    };
    run.draw = [&] {
        modes(BlendMode::normal, ColourMode::mix);
        draw(red, 300, 300, 50, 50, 0xFFFFFFFF);
        engine::clip_push(0, 0, 200, 200);
        draw(red, 10, 10, 50, 50, 0xFFFFFFFF);
        draw(green, 100, 0, 50, 50, 0xFFFFFFFF);  // covers part of the clip only
        draw(red, 120, 20, 20, 20, 0xFFFFFFFF);
        draw(green, -10, -10, 220, 220, 0x80FFFFFF);  // not opaque: blends over
        draw(red, 150, 150, 20, 20, 0xFFFFFFFF);
        engine::clip_pop();
    };
    ASSERT_TRUE(run_headless(run));
    EXPECT_TRUE(pixel_is(320, 320, 0xFF0000));
    EXPECT_TRUE(pixel_is(30, 30, 0x7F8000, 2));
    EXPECT_TRUE(pixel_is(130, 30, 0x7F8000, 2));
    EXPECT_TRUE(pixel_is(160, 160, 0xFF0000));
    run.draw = [&] {
        draw(red, 300, 300, 50, 50, 0xFFFFFFFF);
        engine::clip_push(0, 0, 200, 200);
        draw(red, 10, 10, 50, 50, 0xFFFFFFFF);
        draw(green, -10, -10, 220, 220, 0xFFFFFFFF);
        draw(red, 150, 150, 20, 20, 0xFFFFFFFF);
        engine::clip_pop();
    };
    ASSERT_TRUE(run_headless(run));
    EXPECT_TRUE(pixel_is(320, 320, 0xFF0000)) << "drawn before the clip was set";
    EXPECT_TRUE(pixel_is(30, 30, 0x00FF00));
    EXPECT_TRUE(pixel_is(160, 160, 0xFF0000)) << "drawn after the cover";
    EXPECT_TRUE(pixel_is(205, 30, 0x000000)) << "outside the clip";
    engine::texture_delete(red);
    engine::texture_delete(green);
}

// Drawing hidden under a cover still to come leaves the screen as it was, while a render target
// still takes what is drawn into it; shown again, the screen takes drawing as before.
TEST(EngineDraw, HiddenDrawingLeavesTheScreenAloneButNotARenderTarget) {
    Texture* red = nullptr;
    Texture* still = nullptr;
    engine::RenderTarget* target = nullptr;
    std::vector<std::uint8_t> target_pixels;
    render_fixture::Run run;
    run.load = [&] {
        red = engine::texture_blank(4, 4, 0xFFFF0000);
        still = engine::texture_blank(512, 512, 0);
        target = engine::target_create(still);
    };
    run.draw = [&] {
        modes(BlendMode::normal, ColourMode::mix);
        engine::set_screen_drawing_hidden(true);
        draw(red, 0, 0, 100, 100, 0xFFFFFFFF);
        engine::fill_rect(200, 0, 100, 100, 0x00FF00, 255);
        engine::target_select(target);
        draw(red, 0, 0, 1024, 768, 0xFFFFFFFF);
        engine::target_select(nullptr);
        engine::set_screen_drawing_hidden(false);
        draw(red, 400, 0, 100, 100, 0xFFFFFFFF);
        target_pixels = engine::texture_pixels(still);
    };
    ASSERT_TRUE(run_headless(run));
    EXPECT_TRUE(pixel_is(50, 50, 0x000000)) << "a hidden copy";
    EXPECT_TRUE(pixel_is(250, 50, 0x000000)) << "a hidden fill";
    EXPECT_TRUE(pixel_is(450, 50, 0xFF0000)) << "drawn once shown again";
    ASSERT_EQ(target_pixels.size(), 512u * 512 * 4);
    EXPECT_EQ(target_pixels[0], 0xFF);
    EXPECT_EQ(target_pixels[1], 0x00);
    engine::target_delete(target);
    engine::texture_delete(still);
    engine::texture_delete(red);
}

// A turned glow magnified far past the screen's edges is turned, the first time its angle is
// drawn, only where it shows; from the second time on it is drawn from its turned copy. Both
// ways land the same pixels, added and blended, tinted and translucent.
TEST(EngineDraw, AGlowPastTheScreensEdgesShowsAsItsTurnedCopyWould) {
    constexpr int w = 64;
    constexpr int h = 48;
    std::vector<std::uint8_t> texels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            texels.insert(texels.end(),
                          {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 5),
                           static_cast<std::uint8_t>((x ^ y) * 3),
                           static_cast<std::uint8_t>((x + y) % 3 ? 255 : 120)});
        }
    }
    Texture* glow = nullptr;
    std::vector<std::uint32_t> first_frame;
    render_fixture::Run run;
    run.frames = 2;
    run.load = [&] { glow = engine::texture_from_pixels(w, h, texels.data()); };
    run.draw = [&] {
        modes(BlendMode::normal, ColourMode::mix);
        engine::fill_rect(0, 0, 1024, 768, 0x404040, 255);
        modes(BlendMode::add, ColourMode::mix);
        draw(glow, 512 - w * 10, 384 - h * 10, w * 20, h * 20, 0xC0FFA040, 17);
        modes(BlendMode::normal, ColourMode::mix);
        draw(glow, 512 - w * 10, 384 - h * 10, w * 20, h * 20, 0xC8FFFFFF, -23);
    };
    run.before_frame = [&](long frame) {
        if (frame != 1) return;
        for (int y = 0; y < 768; ++y) {
            for (int x = 0; x < 1024; ++x) {
                first_frame.push_back(engine::headless::pixel(x, y));
            }
        }
    };
    ASSERT_TRUE(run_headless(run));
    ASSERT_EQ(first_frame.size(), 1024u * 768u);
    EXPECT_FALSE(pixel_is(512, 384, 0x404040, 0)) << "the glows show";
    int differing = 0;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            differing += engine::headless::pixel(x, y) != first_frame[y * 1024u + x];
        }
    }
    EXPECT_EQ(differing, 0);
    engine::texture_delete(glow);
}

// In a window a magnified copy mixes neighbouring texels, as a graphics card's filtering
// does: across a black-to-white pair each pixel lies between its neighbours, the ends keep
// their texel's colour, and nothing is read past the picture's edge.
TEST(EngineDraw, AMagnifiedCopyInTheWindowIsSmoothedBetweenItsTexels) {
    const std::uint8_t texels[] = {0, 0, 0, 255, 255, 255, 255, 255};
    Texture* pair = nullptr;
    render_fixture::Run run;
    run.load = [&] { pair = engine::texture_from_pixels(2, 1, texels); };
    run.draw = [&] {
        modes(BlendMode::normal, ColourMode::mix);
        engine::fill_rect(0, 0, 1024, 768, 0xFF0000, 255);
        draw(pair, 100, 100, 160, 40, 0xFFFFFFFF);
    };
    engine::headless::set_smoothing(true);
    const bool ran = run_headless(run);
    engine::headless::set_smoothing(false);
    ASSERT_TRUE(ran);
    EXPECT_TRUE(pixel_is(100, 120, 0x000000, 0)) << "the left end keeps its texel";
    EXPECT_TRUE(pixel_is(259, 120, 0xFFFFFF, 0)) << "the right end keeps its texel";
    EXPECT_TRUE(pixel_is(180, 120, 0x808080, 4)) << "halfway between the two texels";
    EXPECT_TRUE(pixel_is(99, 120, 0xFF0000, 0)) << "nothing drawn outside the copy";
    std::uint32_t previous = 0;
    for (int x = 100; x < 260; ++x) {
        const std::uint32_t grey = engine::headless::pixel(x, 120) & 0xFF;
        EXPECT_GE(grey, previous) << "at x " << x;
        previous = grey;
    }
    engine::texture_delete(pair);
}

// A turned frame of a strip, in a window, is turned and smoothed as a picture of its own: its
// neighbour's texels never show at its edges.
TEST(EngineDraw, ATurnedStripFrameInTheWindowShowsOnlyItsOwnTexels) {
    constexpr int side = 8;
    std::vector<std::uint8_t> strip;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < 2 * side; ++x) {
            const bool second = x >= side;
            strip.insert(strip.end(), {static_cast<std::uint8_t>(second ? 0 : 255), 0,
                                       static_cast<std::uint8_t>(second ? 255 : 0), 255});
        }
    }
    Texture* frames = nullptr;
    const engine::SourceRect second_frame{side, 0, side, side};
    render_fixture::Run run;
    run.load = [&] { frames = engine::texture_from_pixels(2 * side, side, strip.data()); };
    run.draw = [&] {
        modes(BlendMode::normal, ColourMode::mix);
        engine::fill_rect(0, 0, 1024, 768, 0x000000, 255);
        Sprite sprite = render_fixture::sprite_of(100, 100, side * 12, side * 12, 10, 0xFFFFFFFF);
        sprite.source = &second_frame;
        engine::draw_sprite(frames, sprite);
    };
    engine::headless::set_smoothing(true);
    const bool ran = run_headless(run);
    engine::headless::set_smoothing(false);
    ASSERT_TRUE(ran);
    EXPECT_TRUE(pixel_is(148, 148, 0x0000FF, 0)) << "the frame's own colour at its centre";
    int red = 0;
    int smoothed = 0;
    for (int y = 80; y < 220; ++y) {
        for (int x = 80; x < 220; ++x) {
            const std::uint32_t pixel = engine::headless::pixel(x, y);
            red += (pixel >> 16 & 0xFF) != 0;
            const std::uint32_t blue = pixel & 0xFF;
            smoothed += blue != 0 && blue != 255;
        }
    }
    EXPECT_EQ(red, 0) << "the first frame's texels bled in";
    EXPECT_GT(smoothed, 0) << "the turned edges are smoothed";
    engine::texture_delete(frames);
}
