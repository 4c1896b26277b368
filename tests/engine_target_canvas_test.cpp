// Drawing into a render target on the software renderer, where the engine's copies and SDL's
// own drawing go into two pictures that must come together as one.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/draw2d.h"
#include "engine/texture.h"
#include "render_fixture.h"

using engine::BlendMode;
using engine::ColourMode;
using engine::Texture;

namespace {

void draw(const Texture* texture, float x, float y, float w, float h, std::uint32_t colour) {
    engine::draw_sprite(texture, render_fixture::sprite_of(x, y, w, h, 0, colour));
}

// R G B A of a texel of a 512 x 512 read-back.
std::uint32_t texel(const std::vector<std::uint8_t>& pixels, int x, int y) {
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * 512 + x) * 4];
    return std::uint32_t{p[0]} << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

bool near(std::uint32_t got, std::uint32_t expected) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>(got >> shift & 0xFF);
        const int b = static_cast<int>(expected >> shift & 0xFF);
        if (std::abs(a - b) > 2) return false;
    }
    return true;
}

}  // namespace

// The engine's tinted and blended copies, SDL's white masks between them, and the order of
// the two kept: each quarter of the target shows what was drawn there last.
TEST(EngineTargetCanvas, CopiesAndTheRenderersDrawingComeTogetherInOrder) {
    Texture* still = nullptr;
    Texture* red = nullptr;
    Texture* white = nullptr;
    engine::RenderTarget* target = nullptr;
    std::vector<std::uint8_t> pixels;
    bool opaque = false;
    render_fixture::Run run;
    run.load = [&] {
        still = engine::texture_blank(512, 512, 0);
        red = engine::texture_blank(4, 4, 0xFFFF0000);
        white = engine::texture_blank(8, 8, 0xFFFFFFFF);
        target = engine::target_create(still);
    };
    run.draw = [&] {
        engine::target_select(target);
        engine::set_blend_mode(BlendMode::normal);
        engine::set_colour_mode(ColourMode::mix);
        draw(red, 0, 0, 1024, 768, 0xFFFFFFFF);     // opaque over the whole target
        draw(white, 0, 0, 512, 384, 0x8000FF00);    // half green over it: top left
        engine::set_colour_mode(ColourMode::set);   // the white mask, drawn by SDL
        draw(white, 512, 0, 512, 384, 0xFF0000FF);  // top right
        engine::set_colour_mode(ColourMode::mix);
        draw(white, 0, 384, 512, 384, 0xFF808080);    // grey: bottom left
        draw(white, 256, 192, 512, 384, 0x80FFFFFF);  // half white over all four
        engine::target_select(nullptr);
        pixels = engine::texture_pixels(still);
        opaque = still->opaque;
    };
    ASSERT_TRUE(render_fixture::run_headless(run));
    for (Texture* texture : {still, red, white})
        engine::texture_delete(texture);
    engine::target_delete(target);
    ASSERT_EQ(pixels.size(), 512u * 512 * 4);
    EXPECT_TRUE(opaque) << "covered whole, it is copied back without blending";
    struct Case {
        int x, y;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {10, 10, 0x808000FF},   {500, 10, 0x0000FFFF},  {10, 500, 0x808080FF},
        {500, 500, 0xFF0000FF}, {200, 200, 0xBFBF80FF}, {300, 200, 0x8080FFFF},
        {200, 300, 0xBFBFBFFF}, {300, 300, 0xFF8080FF},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(near(texel(pixels, c.x, c.y), c.expected))
            << c.x << "," << c.y << ": " << std::hex << texel(pixels, c.x, c.y);
    }
}

// Until something opaque covers it, a target keeps the alpha of what is drawn into it.
TEST(EngineTargetCanvas, AnUncoveredTargetKeepsItsAlpha) {
    Texture* still = nullptr;
    Texture* white = nullptr;
    engine::RenderTarget* target = nullptr;
    std::vector<std::uint8_t> pixels;
    bool opaque = true;
    render_fixture::Run run;
    run.load = [&] {
        still = engine::texture_blank(512, 512, 0);
        white = engine::texture_blank(8, 8, 0xFFFFFFFF);
        target = engine::target_create(still);
    };
    run.draw = [&] {
        engine::target_select(target);
        engine::set_blend_mode(BlendMode::normal);
        engine::set_colour_mode(ColourMode::mix);
        draw(white, 0, 0, 512, 384, 0x80FF0000);
        engine::target_select(nullptr);
        pixels = engine::texture_pixels(still);
        opaque = still->opaque;
    };
    ASSERT_TRUE(render_fixture::run_headless(run));
    engine::texture_delete(white);
    engine::texture_delete(still);
    engine::target_delete(target);
    ASSERT_EQ(pixels.size(), 512u * 512 * 4);
    EXPECT_TRUE(near(texel(pixels, 10, 10), 0x80000080)) << std::hex << texel(pixels, 10, 10);
    EXPECT_EQ(texel(pixels, 300, 300), 0u);
    EXPECT_FALSE(opaque);
}
