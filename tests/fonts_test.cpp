// The font list and text drawing, measured on the block font and read back from the pixels
// of the headless screen.
#include "resources/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "core/paths.h"
#include "core/required_data.h"
#include "engine/app.h"
#include "engine/draw2d.h"
#include "engine/font.h"
#include "engine/headless.h"
#include "font_fixture.h"
#include "harness/headless_game.h"
#include "render_fixture.h"
#include "resources/images.h"

namespace {

using fixture::block_advance;
using fixture::block_line_height;
using fixture::block_size;
using resources::TAsphyreFont;

// Both ends of the colour pair are the same opaque white, so a drawn glyph has no gradient and
// tests can look at position and alpha alone.
constexpr resources::TColourPair white_text{0xFFFFFFFF, 0xFFFFFFFF};

// The smallest box around the lit pixels of a region (ends exclusive); empty when none is.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.left << ", " << b.top << ") to (" << b.right << ", " << b.bottom << ")";
}

// Scans every pixel of the region, whose far edges are exclusive. The box starts inside out, with
// its left at x1 and its right at x0, so the first lit pixel replaces all four sides through min
// and max. If nothing is lit, right never passes left and a zeroed Box comes back, which compares
// equal to Box{}.
Box lit_box(int x0, int y0, int x1, int y1) {
    Box box{x1, y1, x0, y0};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // The mask drops the top byte, so a pixel counts as lit only by its colour and opaque
            // black stays dark.
            if ((engine::headless::pixel(x, y) & 0xFFFFFF) == 0) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
        }
    }
    return box.right > box.left ? box : Box{};
}

class Fonts : public testing::Test {
protected:
    // Each test gets a new fixture and so an empty list, which is why the first font must land at
    // index 0. The reference points at the font held by fonts_, and tests change its scale
    // directly.
    TAsphyreFont& load() {
        index_ = fixture::load_block_font(fonts_, folder_.path());
        EXPECT_EQ(index_, 0);
        return *resources::Font(fonts_, index_);
    }

    // One headless frame drawing `body`; the screen keeps it for the pixel reads.
    void draw(std::function<void()> body) {
        // The ASSERT leaves only this helper when the run fails; the calling test carries on to
        // its own pixel checks.
        render_fixture::Run run;
        run.draw = std::move(body);
        ASSERT_TRUE(render_fixture::run_headless(run));
    }

    harness::TempDir folder_;
    // A list of its own, apart from the global resources::fonts, but it finds glyph pictures by
    // name in the global images_main. A test that loads directly must add its picture there first.
    resources::TAsphyreFonts fonts_{{}, &resources::images_main};
    int index_ = -1;
};

TEST_F(Fonts, AMissingGlyphPictureAddsNoFont) {
    // The description file is really written, so the -1 below can only come from the picture that
    // is not found.
    ASSERT_TRUE(fixture::write_block_font(folder_.path() + "font1.zfi"));
    EXPECT_EQ(resources::LoadFont(fonts_, folder_.path() + "font1.zfi", "no_such_picture"), -1);
    EXPECT_TRUE(fonts_.list.empty());
    EXPECT_EQ(resources::Font(fonts_, -1), nullptr);
    EXPECT_EQ(resources::Font(fonts_, 0), nullptr);

    // Same description file, but this list was given no images to search, so loading fails in the
    // same way.
    resources::TAsphyreFonts without_images;
    EXPECT_EQ(resources::LoadFont(without_images, folder_.path() + "font1.zfi", "font1"), -1);
}

TEST_F(Fonts, AMissingDescriptionFileIsRequiredData) {
    // An entry with a null picture is enough for the name lookup, which lets the load get as far
    // as the absent description file.
    resources::images_main.AddImage({"font1", nullptr});
    const std::string path = folder_.path() + "fonts/font1.zfi";
    try {
        resources::LoadFont(fonts_, path, "font1");
        FAIL() << "no error for a missing glyph table";
    } catch (const core::RequiredDataError& error) {
        // The message has to contain the full path, so that a player's error report tells which
        // file is absent.
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
    EXPECT_TRUE(fonts_.list.empty());
}

TEST_F(Fonts, GameFontsComeFromTheDataFolderInOrder) {
    // LoadGameFonts takes no arguments: it reads below the global data folder and fills the global
    // font list, so this must be set before the call.
    core::data_folder = folder_.path();
    ASSERT_TRUE(engine::dir_create(folder_.path() + "fonts"));
    for (const char* name : {"font1", "font2", "font3", "font4"}) {
        resources::images_main.AddImage({name, nullptr});
        ASSERT_TRUE(fixture::write_block_font(folder_.path() + "fonts/" + name + ".zfi"));
    }
    resources::LoadGameFonts();
    EXPECT_EQ(resources::font_1, 0);
    EXPECT_EQ(resources::font_2, 1);
    EXPECT_EQ(resources::font_3, 2);
    EXPECT_EQ(resources::font_4, 3);
    ASSERT_EQ(resources::fonts.list.size(), 4u);
    // The expected index is looked up by name, because images_main is global and the position of
    // font4 in it is not fixed here.
    EXPECT_EQ(resources::fonts.list[3]->image_index, resources::images_main.IndexOf("font4"));
    EXPECT_EQ(resources::fonts.list[3]->line_height, block_line_height);
}

TEST_F(Fonts, ScaleMultipliesWidthAndHeight) {
    TAsphyreFont& font = load();
    // The space counts as a full advance, so four characters measure four advances, and two at
    // half scale.
    EXPECT_FLOAT_EQ(resources::TextWidth(&font, "AB C"), 4 * block_advance);
    EXPECT_FLOAT_EQ(resources::TextHeight(&font), block_line_height);
    font.scale = 0.5f;
    EXPECT_FLOAT_EQ(resources::TextWidth(&font, "AB C"), 2 * block_advance);
    EXPECT_FLOAT_EQ(resources::TextHeight(&font), block_line_height / 2.0f);
    EXPECT_FLOAT_EQ(resources::TextWidth(nullptr, "AB"), 0);
}

TEST_F(Fonts, HalfScaleHalvesTheDrawnGlyphs) {
    TAsphyreFont& font = load();
    draw([&] {
        resources::DrawText(&font, {100, 100}, "A", white_text, 1);
        // The scale is changed between two calls in the same frame, so the first glyph staying
        // full size shows that scale is applied when DrawText is called, not when the frame ends.
        font.scale = 0.5f;
        resources::DrawText(&font, {300, 100}, "A", white_text, 1);
        font.scale = 1;
    });
    // The region starts 10 pixels above and left of the pen, so a glyph drawn too early would
    // widen the box and fail.
    EXPECT_EQ(lit_box(90, 90, 200, 200), (Box{100, 100, 100 + block_size, 100 + block_size}));
    EXPECT_EQ(lit_box(290, 90, 400, 200),
              (Box{300, 100, 300 + block_size / 2, 100 + block_size / 2}));
}

// Centred on the first line's half height; the second line one line height lower.
TEST_F(Fonts, CentredTwoLineText) {
    TAsphyreFont& font = load();
    draw([&] { resources::DrawTextCentred(&font, {512, 300}, "AB\nAB", white_text, 1); });
    const int left = 512 - block_advance;  // "AB" is two advances wide
    const int top = 300 - block_line_height / 2;
    // The last glyph lights only block_size pixels of its advance, so the right edge is one
    // advance plus one block, not two advances.
    EXPECT_EQ(lit_box(400, 200, 600, 400), (Box{left, top, left + block_advance + block_size,
                                                top + block_line_height + block_size}));
    // The strip between the two lines must be dark; the outer box alone would not notice a wrongly
    // filled gap.
    EXPECT_EQ(lit_box(400, top + block_size, 600, top + block_line_height), Box{});
}

// A (0, 0) size wraps at the screen's width; wrapped lines are 20 pixels apart whatever the
// font's own height, which is back afterwards.
TEST_F(Fonts, TextInRectOfNoSizeWrapsAtTheScreenWidth) {
    TAsphyreFont& font = load();
    std::string text = "AAAA";
    for (int i = 1; i < 21; ++i)
        text += " AAAA";  // 21 words, 50 pixels each with the space
    draw([&] { resources::DrawTextInRect(&font, {0, 0}, {0, 0}, text, white_text, 1); });
    // Twenty words take 20 * 50 = 1000 pixels less the trailing space, so 990, which fits in 1024.
    // The 21st would bring it to 1040 and moves to the next line. Centring puts the first line at
    // (1024 - 990) / 2 = 17.
    const int first_line = 20 * 50 - block_advance;
    const int first_left = (1024 - first_line) / 2;
    EXPECT_EQ(
        lit_box(0, 0, 1024, 20),
        (Box{first_left, 0, first_left + first_line - (block_advance - block_size), block_size}));
    const int second_left = (1024 - 4 * block_advance) / 2;
    EXPECT_EQ(
        lit_box(0, 20, 1024, 60),
        (Box{second_left, 20, second_left + 3 * block_advance + block_size, 20 + block_size}));
    EXPECT_EQ(engine::font_line_height(font.engine_font), block_line_height);
    EXPECT_FLOAT_EQ(resources::TextHeight(&font), block_line_height);
}

TEST_F(Fonts, GradientAlphaAndBlendModeReachTheGlyphs) {
    TAsphyreFont& font = load();
    // Starts as add, so the check for normal fails if the body never runs.
    engine::BlendMode mode_after = engine::BlendMode::add;
    draw([&] {
        engine::set_blend_mode(engine::BlendMode::add);
        resources::DrawText(&font, {100, 100}, "A", {0xFFFF0000, 0xFF0000FF}, 1);
        resources::DrawText(&font, {200, 100}, "A", white_text, 0.5f);
        mode_after = engine::blend_mode();
    });
    EXPECT_EQ(mode_after, engine::BlendMode::normal);
    // Both samples lie inside the glyph, near its top and bottom rows. The colours are compared
    // rather than matched exactly, since rows in between hold a mix of red and blue.
    const std::uint32_t top = engine::headless::pixel(104, 100);
    const std::uint32_t bottom = engine::headless::pixel(104, 107);
    EXPECT_GT(render_fixture::red(top), render_fixture::blue(top));
    EXPECT_GT(render_fixture::blue(bottom), render_fixture::red(bottom));
    // White at half alpha over the black screen gives 0x80 in each channel.
    EXPECT_TRUE(render_fixture::pixel_is(204, 104, 0x808080));
}

}  // namespace
