// The screen: letterboxing of the logical screen and the mouse mapped back, caption and
// cursor, and the real window under an X display.
#include <gtest/gtest.h>
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/app.h"
#include "engine/draw2d.h"
#include "engine/headless.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "render_fixture.h"

using render_fixture::pixel_is;
using render_fixture::run_headless;

namespace {

void fill_screen_white() {
    engine::fill_rect(0, 0, 1024, 768, 0xFFFFFF, 255);
}

struct MouseAt {
    int window_x, window_y;
    int logical_x, logical_y;
};

// Moves the mouse to each window point in turn, one frame each, and records where the game
// sees it.
std::vector<std::pair<int, int>> seen_positions(int window_w, int window_h,
                                                const std::vector<MouseAt>& points) {
    std::vector<std::pair<int, int>> seen;
    render_fixture::Run run;
    run.window_w = window_w;
    run.window_h = window_h;
    run.frames = static_cast<long>(points.size());
    run.before_frame = [&](long frame) {
        engine::headless::mouse_move_window(points[frame].window_x, points[frame].window_y);
    };
    run.draw = [&] {
        fill_screen_white();
        seen.emplace_back(engine::mouse_x(), engine::mouse_y());
    };
    // ASSERT_TRUE needs a void function, so a failed run is only noted here, and the caller's size
    // check stops the test.
    EXPECT_TRUE(run_headless(run));
    return seen;
}

}  // namespace

TEST(EngineWindow, LogicalScreenIsLetterboxedAndTheMouseMapsBack) {
    struct Case {
        int window_w, window_h;
        // The pairs sit on either side of each edge: bar pixels must stay black, screen pixels
        // must take the white fill.
        std::vector<std::pair<int, int>> bar, screen;  // window pixels
        std::vector<MouseAt> mouse;
    };
    // The logical 1024 x 768 screen keeps its shape and is centred. At 1280 x 768 each bar is
    // (1280 - 1024) / 2 = 128 wide, so window x 128 is logical 0. At 1024 x 1000 each bar is (1000
    // - 768) / 2 = 116 high. At 512 x 384 the scale is a half, so there are no bars and 511 maps
    // to 511 * 2 = 1022, not 1023.
    const Case cases[] = {
        {1280,
         768,
         {{127, 300}, {1152, 300}},
         {{128, 0}, {1151, 767}},
         {{128, 0, 0, 0}, {640, 384, 512, 384}, {1151, 767, 1023, 767}}},
        {1024,
         1000,
         {{500, 115}, {500, 884}},
         {{0, 116}, {1023, 883}},
         {{0, 116, 0, 0}, {512, 500, 512, 384}, {1023, 883, 1023, 767}}},
        {512, 384, {}, {{0, 0}, {511, 383}}, {{0, 0, 0, 0}, {511, 383, 1022, 766}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window_w << " x " << c.window_h);
        // The pixel checks below read the screen that this run's last frame left, so they must
        // come before the next case runs.
        auto seen = seen_positions(c.window_w, c.window_h, c.mouse);
        for (auto [x, y] : c.bar)
            EXPECT_TRUE(pixel_is(x, y, 0x000000));
        for (auto [x, y] : c.screen)
            EXPECT_TRUE(pixel_is(x, y, 0xFFFFFF));
        ASSERT_EQ(seen.size(), c.mouse.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i], std::pair(c.mouse[i].logical_x, c.mouse[i].logical_y))
                << "window " << c.mouse[i].window_x << ", " << c.mouse[i].window_y;
        }
    }
}

TEST(EngineWindow, PressInALetterboxBarHitsNothing) {
    std::vector<bool> pressed;
    std::vector<std::pair<int, int>> positions;
    render_fixture::Run run;
    run.window_w = 1280;
    run.window_h = 768;
    run.frames = 2;
    // Window x 40 lies in the left bar, which is 128 wide; 700 lies on the screen, at logical 700
    // - 128 = 572. The button goes down and up before the frame is drawn, so a press must still be
    // seen after its release.
    run.before_frame = [](long frame) {
        engine::headless::mouse_move_window(frame == 0 ? 40 : 700, 300);
        engine::headless::mouse_press(engine::MOUSE_LEFT);
        engine::headless::mouse_release(engine::MOUSE_LEFT);
    };
    run.draw = [&] {
        pressed.push_back(engine::mouse_pressed(engine::MOUSE_LEFT));
        positions.emplace_back(engine::mouse_x(), engine::mouse_y());
        engine::mouse_clear();
    };
    ASSERT_TRUE(run_headless(run));
    EXPECT_EQ(pressed, (std::vector<bool>{false, true}));
    ASSERT_EQ(positions.size(), 2u);
    // Over the bar the exact x is left open; it only has to stay within the logical width.
    EXPECT_GE(positions[0].first, 0);
    EXPECT_LT(positions[0].first, 1024);
    EXPECT_EQ(positions[1], std::pair(572, 300));
}

TEST(EngineWindow, CaptionAndSystemCursorAreKept) {
    engine::set_caption("Quillmoor test");
    render_fixture::Run run;
    run.draw = [] { engine::show_system_cursor(false); };
    ASSERT_TRUE(run_headless(run));
    EXPECT_EQ(engine::headless::caption(), "Quillmoor test");
    EXPECT_FALSE(engine::headless::system_cursor_shown());
    engine::show_system_cursor(true);
    EXPECT_TRUE(engine::headless::system_cursor_shown());
}

namespace {
// Kept at namespace scope because the draw callback that counts here has no captures.
int windowed_frames = 0;

struct Seen {
    int x, y;
    bool space;
    double ms;
};
std::vector<Seen> driven_frames;
}  // namespace

TEST(EngineWindow, RealWindowOpensAndDrawsFrames) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display (the suite runs under xvfb-run)";
    engine::set_screen_options(1024, 768, 0, false, true);
    engine::set_caption("Quillmoor window test");
    // Another test's window on the same display may take the focus, which would pause this one.
    engine::set_auto_pause(false);
    engine::register_callback(engine::EVENT_DRAW, [] {
        engine::batch_begin();
        engine::fill_rect(100, 100, 200, 200, 0xFF8000, 255);
        engine::batch_end();
        // start() returns once stop() is called, so the third frame ends the loop; the count below
        // shows that no further frame is drawn.
        if (++windowed_frames == 3) engine::stop();
    });
    ASSERT_TRUE(engine::start()) << engine::last_error();
    EXPECT_EQ(windowed_frames, 3);
}

TEST(EngineWindow, NoDisplayGivesAClearError) {
    // With both display variables gone and SDL held to its x11 driver, it cannot fall back to
    // another one, so opening a window has to fail.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // Should a window open after all, the first frame stops the loop, so the test fails instead of
    // hanging.
    engine::register_callback(engine::EVENT_DRAW, [] { engine::stop(); });
    EXPECT_FALSE(engine::start());
    EXPECT_NE(engine::last_error().find("no display"), std::string::npos) << engine::last_error();
}

// A benchmark drives the real window as the headless player drives its offscreen screen: the
// frames run on the real clock, and the input is the driver's alone, whatever the window's own
// queue brings.
TEST(EngineWindow, DrivenRealWindowRunsOnTheRealClockWithTheDriversInput) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display (the suite runs under xvfb-run)";
    engine::headless::Options options;
    options.real_window = true;
    options.app_data_dir = testing::TempDir() + "driven-window";
    // Runs before each frame is drawn; returning false ends the run, so frames 0, 1 and 2 are
    // drawn and frame 3 is not. The mouse is moved only once and has to stay there for the later
    // frames.
    options.on_frame = [](long frame) {
        if (frame == 0) {
            engine::headless::mouse_move(300, 200);
            // Goes into SDL's own event queue, where a real key press on the window would arrive,
            // and not through the headless driver.
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.scancode = SDL_SCANCODE_SPACE;
            SDL_PushEvent(&key);
        }
        // Falls between the draws of frames 0 and 1, so their clock readings must lie at least 40
        // ms apart.
        if (frame == 1) std::this_thread::sleep_for(std::chrono::milliseconds(40));
        return frame < 3;
    };
    engine::headless::enable(options);
    engine::set_screen_options(1024, 768, 0, false, true);
    engine::register_callback(engine::EVENT_DRAW, [] {
        // Read before key_clear(), which could otherwise hide a leaked key press from the check.
        driven_frames.push_back({engine::mouse_x(), engine::mouse_y(),
                                 engine::key_pressed(engine::KEY_SPACE), engine::time_ms()});
        engine::key_clear();
        engine::batch_begin();
        engine::batch_end();
    });
    ASSERT_TRUE(engine::start()) << engine::last_error();
    const std::vector<Seen>& seen = driven_frames;
    ASSERT_EQ(seen.size(), 3u);
    for (const Seen& frame : seen) {
        EXPECT_EQ(frame.x, 300);
        EXPECT_EQ(frame.y, 200);
        EXPECT_FALSE(frame.space) << "a key from the window's queue reached the game";
    }
    // The virtual clock would have stepped a sixtieth of a second.
    EXPECT_GE(seen[1].ms - seen[0].ms, 40);
    // The folder was given without a trailing slash, and the engine hands it back with one.
    EXPECT_EQ(engine::app_data_dir(), options.app_data_dir + "/");
}
