// Large turned copies, made only as far as they show, and copies made ahead on a worker thread:
// whatever shows of them, on the screen or through the renderer, is what a copy made whole on
// the spot shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/draw2d.h"
#include "engine/headless.h"
#include "engine/screen.h"
#include "engine/texture.h"
#include "engine/turn_ahead.h"
#include "engine/turned_memory.h"
#include "render_fixture.h"

using engine::Texture;
using render_fixture::run_headless;

namespace {

// Texels that differ from their neighbours, with translucent ones among them.
std::vector<std::uint8_t> pattern(int w, int h) {
    std::vector<std::uint8_t> texels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            texels.insert(texels.end(),
                          {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                           static_cast<std::uint8_t>(x ^ y),
                           static_cast<std::uint8_t>((x + y) % 5 ? 255 : 90)});
        }
    }
    return texels;
}

// The picture turned about its centre (cx, cy), scaled alike both ways.
void draw_turned(const Texture* picture, float cx, float cy, float scale, float angle) {
    const float w = static_cast<float>(picture->width) * scale;
    const float h = static_cast<float>(picture->height) * scale;
    engine::draw_sprite(picture,
                        render_fixture::sprite_of(cx - w / 2, cy - h / 2, w, h, angle, 0xFFFFFFFF));
}

// Of the screen's left half, the pixels other than the background, and the pixels unlike the one
// half a screen to their right.
struct Halves {
    int shown = 0;
    int differing = 0;
};

Halves compare_halves(std::uint32_t background) {
    Halves halves;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 512; ++x) {
            const std::uint32_t pixel = engine::headless::pixel(x, y);
            halves.shown += (pixel & 0xFFFFFF) != background;
            halves.differing += pixel != engine::headless::pixel(x + 512, y);
        }
    }
    return halves;
}

}  // namespace

// The left picture's copy at 30 degrees is first drawn with only a corner showing, in the
// buffers of its copy at 45 degrees, dropped to keep the picture's copies within their bound;
// then, over a fresh background, it is drawn whole. The right picture, the same texels, is
// drawn whole at once.
TEST(EngineTurned, ACopyMadeAsFarAsItShowedGrowsToWhatAWholeCopyShows) {
    const std::vector<std::uint8_t> texels = pattern(1000, 700);
    Texture* left = nullptr;
    Texture* right = nullptr;
    render_fixture::Run run;
    run.load = [&] {
        left = engine::texture_from_pixels(1000, 700, texels.data());
        right = engine::texture_from_pixels(1000, 700, texels.data());
    };
    run.draw = [&] {
        engine::set_blend_mode(engine::BlendMode::normal);
        engine::set_colour_mode(engine::ColourMode::mix);
        draw_turned(left, 256, 384, 0.4f, 45);
        engine::clip_push(120, 150, 60, 50);
        // An angle's first sprite that mostly lies outside the clip is turned where it shows
        // without a copy; the second one makes the copy.
        for (int i = 0; i < 2; ++i)
            draw_turned(left, 256, 384, 0.4f, 30);
        engine::clip_pop();
        engine::fill_rect(0, 0, 1024, 768, 0x203040, 255);
        draw_turned(left, 256, 384, 0.4f, 30);
        draw_turned(right, 768, 384, 0.4f, 30);
    };
    ASSERT_TRUE(run_headless(run));
    const Halves halves = compare_halves(0x203040);
    EXPECT_GT(halves.shown, 100000) << "the turned picture shows";
    EXPECT_EQ(halves.differing, 0);
    engine::texture_delete(left);
    engine::texture_delete(right);
}

// A copy made in parts that goes to the renderer (into a render target nothing opaque has
// covered yet) is made whole first: both targets take the whole turned picture alike.
TEST(EngineTurned, ACopyMadeInPartsIsMadeWholeForTheRenderer) {
    constexpr int w = 300, h = 200;
    const std::vector<std::uint8_t> texels = pattern(w, h);
    Texture* shown_first = nullptr;
    Texture* unshown = nullptr;
    Texture* canvases[2] = {};
    engine::RenderTarget* targets[2] = {};
    std::vector<std::uint8_t> read[2];
    render_fixture::Run run;
    run.load = [&] {
        shown_first = engine::texture_from_pixels(w, h, texels.data());
        unshown = engine::texture_from_pixels(w, h, texels.data());
        for (int i = 0; i < 2; ++i) {
            canvases[i] = engine::texture_blank(1024, 768, 0);
            targets[i] = engine::target_create(canvases[i]);
        }
    };
    run.draw = [&] {
        engine::set_blend_mode(engine::BlendMode::normal);
        engine::set_colour_mode(engine::ColourMode::mix);
        engine::clip_push(340, 240, 30, 30);
        for (int i = 0; i < 2; ++i)
            draw_turned(shown_first, 512, 384, 1, 30);
        engine::clip_pop();
        engine::target_select(targets[0]);
        draw_turned(shown_first, 512, 384, 1, 30);
        engine::target_select(targets[1]);
        draw_turned(unshown, 512, 384, 1, 30);
        engine::target_select(nullptr);
        for (int i = 0; i < 2; ++i)
            read[i] = engine::texture_pixels(canvases[i]);
    };
    ASSERT_TRUE(run_headless(run));
    for (int i = 0; i < 2; ++i) {
        engine::target_delete(targets[i]);
        engine::texture_delete(canvases[i]);
    }
    engine::texture_delete(shown_first);
    engine::texture_delete(unshown);
    ASSERT_EQ(read[0].size(), 1024u * 768 * 4);
    int covered = 0;
    for (std::size_t i = 3; i < read[0].size(); i += 4)
        covered += read[0][i] != 0;
    EXPECT_GT(covered, w * h * 9 / 10) << "the whole turned picture is drawn";
    EXPECT_TRUE(read[0] == read[1]);
}

// A copy made ahead on the worker thread is counted as it is asked for and draws what a copy
// made on the spot draws; a picture deleted while its copy is being made waits for the worker.
TEST(EngineTurned, ACopyMadeAheadDrawsAsOneMadeOnTheSpot) {
    constexpr int w = 300, h = 200;
    const std::vector<std::uint8_t> texels = pattern(w, h);
    Texture* ahead = nullptr;
    Texture* on_the_spot = nullptr;
    std::size_t before = 0, asked = 0;
    render_fixture::Run run;
    run.load = [&] {
        ahead = engine::texture_from_pixels(w, h, texels.data());
        on_the_spot = engine::texture_from_pixels(w, h, texels.data());
    };
    run.draw = [&] {
        engine::set_blend_mode(engine::BlendMode::normal);
        engine::set_colour_mode(engine::ColourMode::mix);
        Texture* deleted = engine::texture_from_pixels(w, h, texels.data());
        engine::turn_ahead(deleted, 20);
        engine::texture_delete(deleted);
        before = engine::turned_copies_bytes();
        engine::turn_ahead(ahead, 20);
        asked = engine::turned_copies_bytes();
        draw_turned(ahead, 256, 384, 1, -20);
        draw_turned(on_the_spot, 768, 384, 1, -20);
    };
    ASSERT_TRUE(run_headless(run));
    EXPECT_GT(asked, before) << "counted from the request";
    const Halves halves = compare_halves(0);
    EXPECT_GT(halves.shown, w * h * 9 / 10);
    EXPECT_EQ(halves.differing, 0);
    engine::texture_delete(ahead);
    engine::texture_delete(on_the_spot);
}

// A picture so large that the copies made ahead for its next steps outgrow its bound: the copy
// just drawn stays, and shows as a copy of a picture that was never turned before shows.
TEST(EngineTurned, CopiesMadeAheadNeverDropTheCopyBeingDrawn) {
    constexpr int w = 1500, h = 1000;
    const std::vector<std::uint8_t> texels = pattern(w, h);
    Texture* turning = nullptr;
    Texture* fresh = nullptr;
    std::vector<std::uint32_t> first_frame;
    render_fixture::Run run;
    run.frames = 2;
    run.load = [&] {
        turning = engine::texture_from_pixels(w, h, texels.data());
        fresh = engine::texture_from_pixels(w, h, texels.data());
    };
    long frame = 0;
    run.draw = [&] {
        engine::set_blend_mode(engine::BlendMode::normal);
        engine::set_colour_mode(engine::ColourMode::mix);
        if (frame++ == 0) {
            draw_turned(turning, 512, 384, 0.5f, 0.2f);  // upright: no step yet
            engine::fill_rect(0, 0, 1024, 768, 0, 255);
            draw_turned(turning, 512, 384, 0.5f, 0.75f);
        } else {
            engine::fill_rect(0, 0, 1024, 768, 0, 255);
            draw_turned(fresh, 512, 384, 0.5f, 0.75f);
        }
    };
    run.before_frame = [&](long at) {
        if (at != 1) return;
        for (int y = 0; y < 768; ++y) {
            for (int x = 0; x < 1024; ++x)
                first_frame.push_back(engine::headless::pixel(x, y));
        }
    };
    ASSERT_TRUE(run_headless(run));
    engine::texture_delete(turning);
    engine::texture_delete(fresh);
    ASSERT_EQ(first_frame.size(), 1024u * 768u);
    int shown = 0;
    int differing = 0;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const std::uint32_t pixel = engine::headless::pixel(x, y);
            shown += (pixel & 0xFFFFFF) != 0;
            differing += pixel != first_frame[y * 1024u + x];
        }
    }
    EXPECT_GT(shown, w * h / 4 * 9 / 10);
    EXPECT_EQ(differing, 0);
}
