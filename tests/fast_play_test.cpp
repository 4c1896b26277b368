// Fast headless play: frames that no shot shows run without reaching the screen's pixels.
#include <gtest/gtest.h>

#include <vector>

#include "engine/draw2d.h"
#include "engine/headless.h"
#include "engine/texture.h"
#include "render_fixture.h"
#include "script.h"

namespace {

// The driver asks for the pixels of exactly the frames that a shot then writes out.
TEST(FastPlay, OnlyTheFramesBeforeAShotAreDrawn) {
    const auto parsed = play::parse_script(
        "wait 3\nshot a.png\nmove 5 5\nshot b.png\n"
        "wait 50ms\nmove 1 1\nshot c.png\nwait 4\n");
    ASSERT_TRUE(parsed.error.empty());
    play::Driver driver(parsed.commands, "/nonexistent/");
    driver.set_fast(true);
    std::vector<bool> drawn;
    render_fixture::Run run;
    run.frames = 12;
    run.before_frame = [&](long frame) {
        driver.feed(frame);
        drawn.push_back(engine::headless::rasterising());
    };
    ASSERT_TRUE(render_fixture::run_headless(run));
    engine::headless::set_rasterising(true);
    // Shots at the feeds of frames 3 (two of them) and 6 (50 ms after frame 3's).
    const std::vector<bool> expected = {false, false, true,  false, false, true,
                                        false, false, false, false, false, false};
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(driver.failures().size(), 3u) << "the shots were taken, into a missing folder";
}

// A frame that is not drawn leaves the screen as the last drawn frame left it, while drawing
// into a render target still happens.
TEST(FastPlay, UndrawnFramesKeepTheLastPictureAndStillFillTargets) {
    engine::Texture* red = nullptr;
    engine::Texture* still = nullptr;
    engine::RenderTarget* target = nullptr;
    std::vector<std::uint8_t> target_pixels;
    render_fixture::Run run;
    run.frames = 2;
    run.load = [&] {
        red = engine::texture_blank(4, 4, 0xFFFF0000);
        still = engine::texture_blank(64, 48, 0);
        target = engine::target_create(still);
    };
    run.before_frame = [](long frame) { engine::headless::set_rasterising(frame == 0); };
    run.draw = [&] {
        engine::Sprite sprite;
        sprite.w = sprite.h = 100;
        sprite.x = engine::headless::rasterising() ? 0 : 200;
        engine::draw_sprite(red, sprite);
        if (engine::headless::rasterising()) return;
        engine::target_select(target);
        sprite.w = 1024;
        sprite.h = 768;
        sprite.x = 0;
        engine::draw_sprite(red, sprite);
        engine::target_select(nullptr, false);
        target_pixels = engine::texture_pixels(still);
    };
    ASSERT_TRUE(render_fixture::run_headless(run));
    engine::headless::set_rasterising(true);
    EXPECT_TRUE(render_fixture::pixel_is(50, 50, 0xFF0000));
    EXPECT_TRUE(render_fixture::pixel_is(250, 50, 0x000000));
    ASSERT_FALSE(target_pixels.empty());
    EXPECT_EQ(target_pixels[0], 255) << "red, drawn into the target";
    EXPECT_EQ(target_pixels[3], 255);
    engine::target_delete(target);
    engine::texture_delete(still);
    engine::texture_delete(red);
}

}  // namespace
