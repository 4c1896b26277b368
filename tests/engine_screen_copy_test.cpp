// Copies the engine writes into the headless screen itself. The "set" colour mode's come out as
// the renderer's own, to the bit: the same copy drawn a quarter pixel off a whole one, which the
// engine leaves to the renderer, lands on the same pixels. A small picture tinted whole once
// for many copies in one colour shows as when each copy is tinted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/draw2d.h"
#include "engine/headless.h"
#include "engine/screen_shown.h"
#include "engine/texture.h"
#include "render_fixture.h"

using engine::BlendMode;
using engine::ColourMode;
using engine::Texture;

namespace {

constexpr int side = 64;
constexpr float beside = 400;  // where the renderer's copy of each case goes

// Every alpha of a picture's texels, in a colour the mask does not show.
Texture* alphas_picture() {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            std::uint8_t* texel = &rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            texel[0] = 200;
            texel[1] = 30;
            texel[2] = 90;
            texel[3] = static_cast<std::uint8_t>(x * 4 + y / 16);
        }
    }
    return engine::texture_from_pixels(side, side, rgba.data());
}

// Opaque colours running every way, below each copy.
Texture* ground_picture() {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            std::uint8_t* texel = &rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            texel[0] = static_cast<std::uint8_t>(x * 4);
            texel[1] = static_cast<std::uint8_t>(y * 4);
            texel[2] = static_cast<std::uint8_t>(255 - x * 2 - y);
            texel[3] = 255;
        }
    }
    return engine::texture_from_pixels(side, side, rgba.data());
}

// A run that makes both pictures as it loads; the test draws them and deletes them after.
render_fixture::Run run_with_pictures(Texture*& alphas, Texture*& ground) {
    render_fixture::Run run;
    run.load = [&alphas, &ground] {
        alphas = alphas_picture();
        ground = ground_picture();
    };
    return run;
}

}  // namespace

TEST(EngineScreenCopy, AMaskCopiedAtWholePixelsIsTheRenderersToTheBit) {
    struct Case {
        BlendMode blend;
        std::uint32_t colour;
    };
    const std::vector<Case> cases = {
        {BlendMode::normal, 0xFF000000}, {BlendMode::normal, 0x80000000},
        {BlendMode::normal, 0xC0336699}, {BlendMode::normal, 0x40FFFFFF},
        {BlendMode::add, 0xFFFFFFFF},    {BlendMode::add, 0x90FF8020},
    };
    Texture* alphas = nullptr;
    Texture* ground = nullptr;
    render_fixture::Run run = run_with_pictures(alphas, ground);
    run.draw = [&] {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const float y = static_cast<float>(i) * (side + 8);
            engine::set_blend_mode(BlendMode::normal);
            engine::set_colour_mode(ColourMode::mix);
            for (float x : {0.0f, beside})
                engine::draw_sprite(ground,
                                    render_fixture::sprite_of(x, y, side, side, 0, 0xFFFFFFFF));
            engine::set_blend_mode(cases[i].blend);
            engine::set_colour_mode(ColourMode::set);
            for (float x : {0.0f, beside + 0.25f})
                engine::draw_sprite(alphas, render_fixture::sprite_of(x, y + 0.25f * (x > 0), side,
                                                                      side, 0, cases[i].colour));
        }
    };
    ASSERT_TRUE(render_fixture::run_headless(run));
    engine::texture_delete(alphas);
    engine::texture_delete(ground);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const int top = static_cast<int>(i) * (side + 8);
        int differing = 0;
        for (int y = top; y < top + side; ++y) {
            for (int x = 0; x < side; ++x) {
                differing += engine::headless::pixel(x, y) !=
                             engine::headless::pixel(x + static_cast<int>(beside), y);
            }
        }
        EXPECT_EQ(differing, 0);
    }
    // Half black over the ground's texel (252, 0, 129) at alpha 252: the copy's alpha is
    // 252 x 128 / 255 = 126, and 129 / 255 of each channel is left, all rounded down.
    EXPECT_EQ(engine::headless::pixel(side - 1, side + 8) & 0xFFFFFFu, 0x7F0041u);
}

// A small picture copied in one colour again and again is tinted whole once and its rows written
// as they are: each copy still shows as the first did, and a copy in another colour in between,
// or after, shows in its own colour.
TEST(EngineScreenCopy, ASmallPictureCopiedInOneColourAgainShowsAsTheFirstCopy) {
    const std::uint32_t first = 0xC0FF8040;
    const std::uint32_t second = 0x6020A0FF;
    const std::vector<std::uint32_t> colours = {first, first,  first,  second,
                                                first, second, second, second};
    Texture* alphas = nullptr;
    Texture* ground = nullptr;
    render_fixture::Run run = run_with_pictures(alphas, ground);
    run.draw = [&] {
        for (std::size_t i = 0; i < colours.size(); ++i) {
            const float x = static_cast<float>(i) * side * 2;
            engine::set_blend_mode(BlendMode::normal);
            engine::set_colour_mode(ColourMode::mix);
            engine::draw_sprite(ground, render_fixture::sprite_of(x, 0, side, side, 0, 0xFFFFFFFF));
            engine::set_blend_mode(i % 2 ? BlendMode::add : BlendMode::normal);
            engine::draw_sprite(alphas, render_fixture::sprite_of(x, 0, side, side, 0, colours[i]));
            // Grown by half, each texel shows in more than one pixel.
            engine::draw_sprite(alphas, render_fixture::sprite_of(x, side + 8, side * 1.5f,
                                                                  side * 1.5f, 0, colours[i]));
        }
    };
    ASSERT_TRUE(render_fixture::run_headless(run));
    engine::texture_delete(alphas);
    engine::texture_delete(ground);
    // The first copy in each colour and blend (0, 1, 3 and 6) is tinted row by row as before.
    const auto same_as = [](std::size_t copy, std::size_t model) {
        int differing = 0;
        const int left = static_cast<int>(model) * side * 2;
        const int dx = static_cast<int>(copy - model) * side * 2;
        for (int y = 0; y < side * 5 / 2 + 8; ++y) {
            for (int x = left; x < left + side * 2; ++x) {
                differing += engine::headless::pixel(x, y) != engine::headless::pixel(x + dx, y);
            }
        }
        return differing;
    };
    EXPECT_EQ(same_as(2, 0), 0);  // first, blended
    EXPECT_EQ(same_as(4, 0), 0);
    EXPECT_EQ(same_as(5, 3), 0);  // second, added
    EXPECT_EQ(same_as(7, 3), 0);
    EXPECT_NE(same_as(6, 4), 0);  // the second blended, not in the first colour
}

// Blended and added copies of a glow, clear at its rim and along its top rows, write only the
// pixels of each row that can show under their tint: at every alpha, scale and position, cut by
// the screen's edge, tinted whole for a colour copied twice or mirrored, they come out as when
// every pixel of them is worked out.
TEST(EngineScreenCopy, CopiesWritingOnlyTheShownPixelsShowAsWhenAllAreWritten) {
    constexpr int glow = 40;
    Texture* picture = nullptr;
    Texture* ground = nullptr;
    std::vector<engine::Sprite> sprites;
    for (const std::uint32_t colour : {0xFFFFFFFFu, 0x40FF8020u, 0x14FFFFFFu, 0x0280FF80u}) {
        for (const float scale : {0.3f, 0.55f, 1.0f, 2.5f}) {
            const auto at = static_cast<float>(sprites.size());
            const float w = glow * scale;
            sprites.push_back(render_fixture::sprite_of(std::fmod(at * 61.3f, 1000.0f) - 20,
                                                        std::fmod(at * 37.7f, 740.0f) - 10, w, w, 0,
                                                        colour));
            sprites.push_back(sprites.back());  // the same colour twice: tinted whole
            sprites.push_back(render_fixture::sprite_of(sprites.back().x + w, sprites.back().y, -w,
                                                        w, 0, colour));  // mirrored
        }
    }
    std::vector<std::uint32_t> screens[2];
    render_fixture::Run run;
    run.load = [&] {
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < glow; ++y) {
            for (int x = 0; x < glow; ++x) {
                const float dx = static_cast<float>(x) - 24.5f;
                const float dy = static_cast<float>(y) - 22.5f;
                const float out = y < 6 ? 0 : std::max(0.0f, 1 - std::hypot(dx, dy) / 16);
                rgba.insert(rgba.end(), {250, static_cast<std::uint8_t>(x * 6), 90,
                                         static_cast<std::uint8_t>(255 * out * out)});
            }
        }
        picture = engine::texture_from_pixels(glow, glow, rgba.data());
        ground = ground_picture();
    };
    for (const bool shown_only : {true, false}) {
        engine::detail::shown_spans_on = shown_only;
        run.draw = [&] {
            engine::set_blend_mode(BlendMode::normal);
            engine::draw_sprite(ground, render_fixture::sprite_of(0, 0, 1024, 768, 0, 0xFFFFFFFF));
            for (const BlendMode blend : {BlendMode::normal, BlendMode::add}) {
                engine::set_blend_mode(blend);
                engine::draw_sprites(picture, sprites.data(), static_cast<int>(sprites.size()));
            }
            engine::set_blend_mode(BlendMode::normal);
        };
        ASSERT_TRUE(render_fixture::run_headless(run));
        for (int y = 0; y < 768; ++y) {
            for (int x = 0; x < 1024; ++x)
                screens[shown_only].push_back(engine::headless::pixel(x, y));
        }
        engine::texture_delete(picture);
        engine::texture_delete(ground);
    }
    engine::detail::shown_spans_on = true;
    EXPECT_EQ(screens[true], screens[false]);
    // The glows did draw, over the ground.
    EXPECT_NE(screens[true], std::vector<std::uint32_t>(screens[true].size(), screens[true][0]));
}
