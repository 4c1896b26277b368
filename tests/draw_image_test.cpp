// The drawing helpers, checked on the pixels of the headless screen.
#include "resources/draw_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/frame_state.h"
#include "engine/app.h"
#include "engine/draw2d.h"
#include "engine/headless.h"
#include "engine/screen.h"
#include "harness/headless_game.h"
#include "png_fixture.h"
#include "resources/images.h"
#include "resources/missing_assets.h"

namespace {

using resources::TColour;

// Colours are 0xAARRGGBB, with the alpha in the top byte: 0xFFFF0000 is opaque red, and kClear has
// alpha 0.
constexpr TColour kRed = 0xFFFF0000;
constexpr TColour kGreen = 0xFF00FF00;
constexpr TColour kBlue = 0xFF0000FF;
constexpr TColour kWhite = 0xFFFFFFFF;
constexpr TColour kClear = 0x00000000;

// Carries the test's body to draw_frame, which takes no arguments. DrawnFrame::draw sets it before
// each start; an empty function would throw when called, and one left from an earlier test refers
// to objects that are gone.
std::function<void()> frame_body;

void draw_frame() {
    engine::batch_begin();
    frame_body();
    engine::batch_end();
}

// Pictures written as PNG files and loaded into images_main inside one headless frame, whose
// screen the test then reads.
class DrawnFrame : public testing::Test {
protected:
    // Writes the file at once but only notes its path, since the loading waits for the frame that
    // draw runs. Call it before draw, with w * h colours row by row from the top. The file's name
    // without folder and extension becomes the image's name.
    void picture(const std::string& name, int w, int h, const std::vector<TColour>& argb) {
        std::string path = folder_.path() + name + ".png";
        ASSERT_TRUE(fixture::write_png(path, w, h, argb));
        paths_.push_back(path);
    }

    // Runs the engine for one frame and returns when it has stopped, so the test can then read the
    // finished screen. The body runs before this returns, which is why the tests may capture their
    // locals by reference.
    void draw(std::function<void()> body) {
        frame_body = [this, body] {
            // Loaded first and in the same frame, so that the body finds its pictures by name.
            for (const std::string& path : paths_)
                resources::images_main.LoadImage(path, "");
            body();
        };
        engine::headless::Options options;
        options.app_data_dir = folder_.path();
        // Frame 0 goes ahead and frame 1 is refused, so the body runs exactly once. The tests that
        // collect counters or scroll a position depend on that.
        options.on_frame = [](long frame) { return frame < 1; };
        // Must come before engine::start, which then runs on the headless screen.
        engine::headless::enable(options);
        engine::register_callback(engine::EVENT_DRAW, draw_frame);
        ASSERT_TRUE(engine::start()) << engine::last_error();
    }

    // Drops the alpha, so that pixels compare with plain 0xRRGGBB values.
    static TColour rgb_at(int x, int y) { return engine::headless::pixel(x, y) & 0xFFFFFF; }

    harness::TempDir folder_;
    std::vector<std::string> paths_;
};

int channel(TColour colour, int shift) {
    return static_cast<int>((colour >> shift) & 0xFF);
}

// Compares red, green and blue separately and ignores alpha. A difference of 2 in a channel
// passes, which leaves room for rounding in blending: 0x7F0080 would do for 0x80007F.
void expect_near_rgb(TColour actual, TColour expected, const std::string& what) {
    for (int shift : {16, 8, 0}) {
        EXPECT_NEAR(channel(actual, shift), channel(expected, shift), 2)
            << what << ": " << std::hex << actual << " against " << expected;
    }
}

// A screen pixel, the 0xRRGGBB colour expected there, and the words shown when it differs.
struct Probe {
    int x, y;
    TColour rgb;
    const char* what;
};

void expect_probes(const std::vector<Probe>& probes) {
    for (const Probe& p : probes) {
        expect_near_rgb(engine::headless::pixel(p.x, p.y) & 0xFFFFFF, p.rgb, p.what);
    }
}

// A 2 x 2 picture: red, green on top; blue, white below.
const std::vector<TColour> kQuarters = {kRed, kGreen, kBlue, kWhite};

TEST_F(DrawnFrame, PicturesLandWhereTheHelpersPutThem) {
    picture("quarters", 2, 2, kQuarters);
    draw([] {
        resources::DrawImage("quarters", kWhite, 1, 10, 10);
        // Takes two opposite corners, here 40 pixels apart each way. The capital Q checks that
        // image names are looked up without regard to case.
        resources::DrawImageRect("Quarters", kWhite, 1, 100, 10, 140, 50);
        resources::DrawImageEx("quarters", kWhite, 1, 220, 30, 0, 10, 5);
        // The source region comes first: one pixel at (1, 0), the green one, drawn at (300, 10).
        resources::DrawImagePart("quarters", 1, 0, 300, 10, 1, 1, kWhite, 1);
        // The eight last numbers move the corners, clockwise from the top left, away from their
        // natural places. The 2 x 2 picture's bottom right corner goes from (402, 12) to (440,
        // 50), so (435, 45) lies in the white quarter.
        resources::DrawImageQuad("quarters", kWhite, 1, 400, 10, 0, 0, 38, 0, 38, 38, 0, 38);
    });
    // Probes inside the enlarged pictures keep close to the corners, away from the middle where
    // the four colours meet. The black ones lie just outside and catch a picture that is too large
    // or misplaced.
    expect_probes({
        {10, 10, 0xFF0000, "natural size, top left"},
        {11, 11, 0xFFFFFF, "natural size, bottom right"},
        {12, 10, 0x000000, "natural size ends"},
        {105, 15, 0xFF0000, "stretched, top left"},
        {135, 45, 0xFFFFFF, "stretched, bottom right"},
        {141, 30, 0x000000, "stretched ends at x2"},
        {211, 26, 0xFF0000, "scaled 10 x 5 about its centre: 210..230 by 25..35"},
        {229, 34, 0xFFFFFF, "scaled, bottom right"},
        {209, 30, 0x000000, "scaled ends left"},
        {220, 36, 0x000000, "scaled ends below"},
        {300, 10, 0x00FF00, "the region at (1, 0)"},
        {301, 10, 0x000000, "the region is one pixel"},
        {435, 45, 0xFFFFFF, "the quad's corners moved out"},
    });
}

struct TurnCase {
    float angle;
    int green_dx, green_dy;  // where the unscaled picture's right half lands, from its centre
};

TEST_F(DrawnFrame, APositiveAngleTurnsCounterClockwise) {
    // 20 x 10: the left half red, the right half green.
    std::vector<TColour> arrow;
    for (int i = 0; i < 20 * 10; ++i)
        arrow.push_back(i % 20 < 10 ? kRed : kGreen);
    picture("arrow", 20, 10, arrow);
    // Screen y grows downwards, so (0, -5) is above the centre: at 90 degrees the right half
    // points up. The 5 is the middle of that half, which reaches from 0 to 10 pixels from the
    // centre.
    const std::vector<TurnCase> cases = {{0, 5, 0}, {90, 0, -5}, {-90, 0, 5}};
    draw([&] {
        for (size_t i = 0; i < cases.size(); ++i) {
            float cx = 100.0f + 100 * i;
            // Both helpers turn the picture about the centre they are given. This row is at twice
            // the size and the one at y 400 at natural size, so the same offsets serve for both
            // once scaled.
            resources::DrawImageEx("arrow", kWhite, 1, cx, 200, cases[i].angle, 2, 2);
            resources::DrawImagePartEx("arrow", 0, 0, cx, 400, 20, 10, cases[i].angle, kWhite, 1);
        }
    });
    for (size_t i = 0; i < cases.size(); ++i) {
        int cx = 100 + 100 * static_cast<int>(i);
        const TurnCase& c = cases[i];
        std::string what = "angle " + std::to_string(c.angle);
        for (int cy : {200, 400}) {
            // The part is drawn at half the size of the scaled picture.
            int scale = cy == 200 ? 2 : 1;
            expect_near_rgb(rgb_at(cx + c.green_dx * scale, cy + c.green_dy * scale), 0x00FF00,
                            what);
            // The point opposite through the centre must be red, which shows that the picture
            // turned about its middle and did not just move.
            expect_near_rgb(rgb_at(cx - c.green_dx * scale, cy - c.green_dy * scale), 0xFF0000,
                            what);
        }
    }
}

TEST_F(DrawnFrame, BlendKindsOverABlueGround) {
    // The left half red, the right half transparent.
    picture("half", 2, 1, {kRed, kClear});
    draw([] {
        // Set first, because the blend mode outlasts a draw and the ground has to be laid down
        // plainly.
        engine::set_blend_mode(engine::BlendMode::normal);
        engine::fill_rect(0, 0, 1024, 768, 0x0000FF, 255);
        // Centres are 50 pixels apart. The 2 x 1 picture becomes 40 x 20, so its red half is
        // probed 10 pixels left of the centre and its transparent half 10 pixels right: slot 0 at
        // 30 and 50.
        auto at = [](int slot) { return 40.0f + 50 * slot; };
        resources::DrawImageEx("half", kWhite, 1, at(0), 50, 0, 20, 20);
        resources::DrawImageEx("half", kGreen, 3, at(1), 50, 0, 20, 20);
        resources::DrawImageEx("half", kWhite, 2, at(2), 50, 0, 20, 20);
        // Half alpha weighs red by 128 / 255 and leaves 127 / 255 of the blue ground, which gives
        // 0x80007F.
        resources::DrawImageEx("half", 0x80FFFFFF, 1, at(3), 50, 0, 20, 20);
        // Not probed itself: it is here to leave the silhouette mode on for the next draw, whose
        // kind 4 sets no mode of its own. That draw therefore shows its own colour, magenta, where
        // the picture is red.
        resources::DrawImageEx("half", 0xFFFFFF00, 3, at(4), 50, 0, 20, 20);
        resources::DrawImageEx("half", 0xFFFF00FF, 4, at(5), 50, 0, 20, 20);
    });
    expect_probes({
        {30, 50, 0xFF0000, "kind 1 white is a plain draw"},
        {50, 50, 0x0000FF, "transparent stays transparent"},
        {80, 50, 0x00FF00, "kind 3: a green silhouette"},
        {100, 50, 0x0000FF, "kind 3 keeps the picture's alpha"},
        {130, 50, 0xFF00FF, "kind 2 adds"},
        {180, 50, 0x80007F, "kind 1 at half alpha"},
        {280, 50, 0xFF00FF, "kind 4 keeps the silhouette mode of the draw before"},
        {300, 50, 0x0000FF, "and its alpha"},
    });
}

// Each case starts from add and set, so a kind that leaves the modes alone shows exactly these two
// afterwards, as 0, 4 and -1 do. Kinds 1 and 3 must bring the blend back to normal, and 1 and 2
// the colour mode to mix.
TEST(BlendKinds, OnlyKindsOneToThreeSetTheModes) {
    using engine::BlendMode;
    using engine::ColourMode;
    struct Case {
        int kind;
        BlendMode blend;
        ColourMode colour;
    };
    const std::vector<Case> cases = {
        {1, BlendMode::normal, ColourMode::mix}, {2, BlendMode::add, ColourMode::mix},
        {3, BlendMode::normal, ColourMode::set}, {0, BlendMode::add, ColourMode::set},
        {4, BlendMode::add, ColourMode::set},    {-1, BlendMode::add, ColourMode::set}};
    for (const Case& c : cases) {
        engine::set_blend_mode(BlendMode::add);
        engine::set_colour_mode(ColourMode::set);
        resources::ApplyBlendKind(c.kind, kWhite);
        EXPECT_EQ(engine::blend_mode(), c.blend) << c.kind;
        EXPECT_EQ(engine::colour_mode(), c.colour) << c.kind;
    }
}

TEST_F(DrawnFrame, TheGreyCopyIsHalfTheLuminance) {
    // Drawn ten times as large about x 115, the three pixels cover 100 to 130, with their middles
    // at 105, 115 and 125. With the common weights 0.299, 0.587 and 0.114 the first has luminance
    // 124.2, and half of that is 62, or 0x3E.
    picture("item", 3, 1, {0xFFC86432, kWhite, 0x80FFFFFF});
    draw([] {
        resources::DrawImageGrey("item", kWhite, 1, 115, 105, 0, 10, 10);
        // Drawn after the grey one, to show that making the grey copy leaves the loaded picture as
        // it was.
        resources::DrawImageEx("item", kWhite, 1, 115, 205, 0, 10, 10);
    });
    expect_probes({
        {105, 105, 0x3E3E3E, "200, 100, 50 gives 62"},
        {115, 105, 0x808080, "white gives 127.5, rounded to 128"},
        {125, 105, 0x404040, "alpha kept: 128 at half alpha over black"},
        {105, 205, 0xC86432, "the picture itself is untouched"},
    });
}

TEST_F(DrawnFrame, TheStripShowsTheRoundedCounterModuloTheFrames) {
    // Three square frames side by side, red, green and blue, each 2 x 2. The draw call is given no
    // frame count.
    picture("smoke", 6, 2,
            {kRed, kRed, kGreen, kGreen, kBlue, kBlue, kRed, kRed, kGreen, kGreen, kBlue, kBlue});
    struct Case {
        float counter, speed;
        TColour rgb;
        float after;
    };
    // The speed is added first, and the new counter picks the frame: 0 + 1.6 rounds to 2, blue.
    // Halves round to the even number, so 2.5 gives 2 and 3.5 gives 4, which is frame 1, green.
    // Below zero the strip wraps round: -1 shows blue, the last frame. The counter itself is not
    // wrapped, so 5 + 1 stays 6.
    const std::vector<Case> cases = {
        {0, 0.4f, 0xFF0000, 0.4f},   {0, 1.6f, 0x0000FF, 1.6f}, {2.5f, 0, 0x0000FF, 2.5f},
        {3.5f, 0, 0x00FF00, 3.5f},   {5, 1, 0xFF0000, 6},       {-1, 0, 0x0000FF, -1},
        {-0.4f, 0, 0xFF0000, -0.4f}, {-2, 0, 0x00FF00, -2},     {10, -12, 0x00FF00, -2},
    };
    std::vector<float> counters;
    draw([&] {
        for (size_t i = 0; i < cases.size(); ++i) {
            float counter = cases[i].counter;
            // Advances the local counter in place, which is why the copy is stored only after the
            // call.
            resources::DrawImageStrip("smoke", counter, kWhite, 50.0f + 50 * i, 50, cases[i].speed,
                                      0, 10, 10, 1);
            counters.push_back(counter);
        }
    });
    // Must hold before the loop below, which indexes counters by case.
    ASSERT_EQ(counters.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        std::string what =
            "counter " + std::to_string(cases[i].counter) + " + " + std::to_string(cases[i].speed);
        EXPECT_FLOAT_EQ(counters[i], cases[i].after) << what;
        expect_near_rgb(rgb_at(50 + 50 * static_cast<int>(i), 50), cases[i].rgb, what);
        // One pixel in from the top left corner of the 20 x 20 frame. The same colour here and at
        // the centre shows that no neighbouring frame slips in at the edge.
        expect_near_rgb(rgb_at(50 + 50 * static_cast<int>(i) - 9, 41), cases[i].rgb, what);
    }
}

// Rounds to the nearest whole number, halves to the even one, then takes the C++ remainder, which
// keeps the sign: 7.6 gives 8 and frame 2, -4 gives -1, and -1.5 gives -2. Callers must therefore
// expect frames from -2 to 2 for a strip of three.
TEST(StripFrame, TheRemainderTakesTheSignOfTheRoundedCounter) {
    const std::vector<std::pair<float, int>> cases = {{0, 0},     {0.5f, 0}, {1.5f, 2},  {2.5f, 2},
                                                      {3, 0},     {7.6f, 2}, {-0.5f, 0}, {-1, -1},
                                                      {-2.6f, 0}, {-4, -1},  {-1.5f, -2}};
    for (const auto& [counter, frame] : cases) {
        EXPECT_EQ(resources::StripFrame(counter, 3), frame) << counter;
    }
}

TEST_F(DrawnFrame, OldFilmSmearsOneScrollingRowOverThePicture) {
    // Eight rows of rising red, 30 per row.
    std::vector<TColour> rows;
    // Each row has its own red, from 30 at the top to 240 at the bottom, so the colour on the
    // screen tells which row was drawn.
    for (int row = 0; row < 8; ++row) {
        for (int x = 0; x < 4; ++x)
            rows.push_back(0xFF000000 | (30u * (row + 1)) << 16);
    }
    picture("old", 4, 8, rows);
    draw([] {
        core::frame_factor = 0.0375;  // three pixels a call
        // The streaks come from the main library whichever one is current.
        resources::images_current = &resources::images_preview;
        // The scrolling position lives on from call to call, so the order of these draws matters
        // and each one shows a different step of the same movement.
        for (int call = 0; call < 5; ++call) {
            resources::DrawOldFilm("old", 255, 100.0f + 100 * call, 100, 0);
        }
        resources::DrawOldFilm("old", 0, 600, 100, 0);
        // Put back, because the current library is shared and outlives this test.
        resources::images_current = &resources::images_main;
    });
    // The position runs -3 (row 5, wrapped), 8 - 3 = 5, 2, -1 (row 7), 8 - 3 = 5; the additive
    // streaks show a third of the row's red (alpha 0x55).
    const int expected_row[5] = {5, 5, 2, 7, 5};
    for (int call = 0; call < 5; ++call) {
        int cx = 100 + 100 * call;
        // Row 5 has red 30 * 6 = 180, and 180 * 85 / 255 = 60 is added to the black screen. Row 2
        // gives 30 and row 7 gives 80, well outside the tolerance of 2.
        TColour streak = static_cast<TColour>(30 * (expected_row[call] + 1) * 85 / 255) << 16;
        std::string what = "call " + std::to_string(call + 1);
        expect_near_rgb(rgb_at(cx, 100), streak, what);
        // One source row fills the whole 4 x 8 area, x from cx - 2 to cx + 1 and y from 97 to 104,
        // so the corners must have the same colour as the middle.
        expect_near_rgb(rgb_at(cx - 2, 97), streak, what + ", first row, at cy + 1 - h / 2");
        expect_near_rgb(rgb_at(cx + 1, 104), streak, what + ", last row, at cy + h - h / 2");
        expect_near_rgb(rgb_at(cx, 96), 0, what + ", nothing above");
        expect_near_rgb(rgb_at(cx, 105), 0, what + ", nothing below");
    }
    expect_near_rgb(rgb_at(600, 100), 0, "amount 0 draws nothing");
}

// Needs no frame: with the image missing, each helper must return before it draws, and the sizes
// read as 0.
TEST(MissingImage, DrawsNothingAndIsReportedOnce) {
    harness::TempDir folder;
    // The file is named before logging is turned on, so that the report lands in this test's own
    // folder.
    engine::set_log_file(folder.path() + "log.txt");
    engine::set_logging(true);
    // Three rounds of six calls, eighteen lookups of the same name through different helpers, must
    // leave a single report.
    for (int i = 0; i < 3; ++i) {
        resources::DrawImage("no_such_picture", kWhite, 1, 0, 0);
        resources::DrawImageGrey("no_such_picture", kWhite, 1, 0, 0, 0, 1, 1);
        float counter = 0;
        resources::DrawImageStrip("no_such_picture", counter, kWhite, 0, 0, 1, 0, 1, 1, 1);
        resources::DrawOldFilm("no_such_picture", 255, 0, 0, 0);
        EXPECT_EQ(resources::ImageWidth("no_such_picture"), 0);
        EXPECT_EQ(resources::ImageHeight("no_such_picture"), 0);
    }
    using Asset = std::pair<std::string, std::string>;
    // The whole list is compared, so an image missed earlier in the same process would fail this
    // check too.
    EXPECT_EQ(resources::missing_assets(), (std::vector<Asset>{{"image", "no_such_picture"}}));
    std::string log = harness::read_file(folder.path() + "log.txt");
    size_t first = log.find("no_such_picture");
    // Has to stop the test here: npos + 1 wraps to 0, and the second search would then start from
    // the beginning and pass on an empty log.
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("no_such_picture", first + 1), std::string::npos) << log;
}

}  // namespace
