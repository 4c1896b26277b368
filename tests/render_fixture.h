#pragma once
// Runs the engine alone on the headless backend: a load step, then frames whose drawing sits
// between batch_begin and batch_end; the offscreen window keeps the last frame afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "engine/app.h"
#include "engine/draw2d.h"
#include "engine/headless.h"
#include "engine/screen.h"

namespace render_fixture {

// A sprite of the whole picture in one colour.
inline engine::Sprite sprite_of(float x, float y, float w, float h, float angle,
                                std::uint32_t colour) {
    engine::Sprite sprite;
    sprite.x = x;
    sprite.y = y;
    sprite.w = w;
    sprite.h = h;
    sprite.angle = angle;
    sprite.colour = colour;
    return sprite;
}

struct Run {
    std::function<void()> load;
    std::function<void()> draw;
    std::function<void(long frame)> before_frame;  // inject input here; frames count from 0
    int window_w = 1024;
    int window_h = 768;
    long frames = 1;
};

inline Run*& current_run() {
    static Run* run = nullptr;
    return run;
}

inline bool run_headless(Run run) {
    engine::headless::Options options;
    options.app_data_dir = "/tmp/";
    options.window_width = run.window_w;
    options.window_height = run.window_h;
    long frame = 0;  // of this run: the engine's own count goes on across runs
    options.on_frame = [&run, &frame](long) {
        if (frame >= run.frames) return false;
        if (run.before_frame) run.before_frame(frame);
        ++frame;
        return true;
    };
    engine::headless::enable(options);
    current_run() = &run;
    engine::register_callback(engine::EVENT_LOAD, [] {
        if (current_run()->load) current_run()->load();
    });
    engine::register_callback(engine::EVENT_DRAW, [] {
        engine::batch_begin();
        if (current_run()->draw) current_run()->draw();
        engine::batch_end();
    });
    bool started = engine::start();
    current_run() = nullptr;
    return started;
}

inline int red(std::uint32_t argb) {
    return (argb >> 16) & 0xFF;
}
inline int green(std::uint32_t argb) {
    return (argb >> 8) & 0xFF;
}
inline int blue(std::uint32_t argb) {
    return argb & 0xFF;
}

// The window pixel's RGB against an expected 0xRRGGBB, each channel within tolerance.
inline ::testing::AssertionResult pixel_is(int x, int y, std::uint32_t rgb, int tolerance = 3) {
    std::uint32_t got = engine::headless::pixel(x, y);
    bool near = std::abs(red(got) - red(rgb)) <= tolerance &&
                std::abs(green(got) - green(rgb)) <= tolerance &&
                std::abs(blue(got) - blue(rgb)) <= tolerance;
    char text[96];
    std::snprintf(text, sizeof text, "pixel (%d, %d) is %06X, expected %06X", x, y, got & 0xFFFFFF,
                  rgb & 0xFFFFFF);
    return near ? ::testing::AssertionSuccess() << text : ::testing::AssertionFailure() << text;
}

}  // namespace render_fixture
