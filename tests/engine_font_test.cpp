// Bitmap fonts: reading glyph tables, measuring, laying out and drawing text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/font.h"
#include "engine/headless.h"
#include "engine/text_layout.h"
#include "engine/texture.h"
#include "harness/headless_game.h"
#include "render_fixture.h"

using engine::Font;
using engine::TextStyle;
using render_fixture::pixel_is;
using render_fixture::run_headless;

namespace {

// On a 16 x 8 white page: "A" 4 pixels wide, "B" 6, "é" 3, all 8 high and one pixel below
// the line's top; a space that only advances.
const std::string tiny_font =
    "# a font for the tests\r\n"
    "zfi 1\r\n"
    "line_height 10\r\n"
    "page 16 8\r\n"
    "glyph 65 0 0 4 8 0 1 5\r\n"
    "glyph 66 4 0 6 8 0 1 7\r\n"
    "glyph 233 10 0 3 8 0 1 4\r\n"
    "glyph 32 0 0 0 0 0 0 3\r\n";

// GoogleTest builds a new fixture for each test, so every test has its own dir_, which lives until
// that test ends.
class EngineFont : public ::testing::Test {
protected:
    // Every call uses the same file name, so one test can try many tables in turn. Null means the
    // table was refused; any other result belongs to the caller, who passes it to font_delete.
    Font* load(const std::string& text) {
        harness::write_file(dir_.path() + "font.zfi", text);
        return engine::font_load(dir_.path() + "font.zfi");
    }
    harness::TempDir dir_;
};

TextStyle style(engine::TextAlign align = engine::TEXT_LEFT, float scale = 1.0f) {
    TextStyle s;
    s.align = align;
    s.scale = scale;
    return s;
}

}  // namespace

TEST_F(EngineFont, MalformedGlyphTablesAreRefused) {
    // A complete, valid header, so that a case built on it can be refused only for the line that
    // follows.
    const std::string head = "zfi 1\nline_height 10\npage 16 8\n";
    // Among the glyph cases, 14 + 4 = 18 runs past the page's width of 16, a height of 9 past its
    // 8 rows, and 1114112 is 0x110000, one beyond the last Unicode code point. The last case gives
    // its length, 8, because it holds a zero byte that would otherwise end the string after "zfi
    // 1".
    const std::vector<std::string> malformed = {
        "",
        "zfi 2\nline_height 10\npage 16 8\n",
        "line_height 10\nzfi 1\npage 16 8\n",
        "zfi 1\npage 16 8\n",
        "zfi 1\nline_height 10\n",
        "zfi 1\nline_height 0\npage 16 8\n",
        "zfi 1\nline_height 10\nglyph 65 0 0 4 8 0 1 5\npage 16 8\n",
        head + "glyph 65 0 0 4 8 0 1\n",
        head + "glyph 65 0 0 4 8 0 1 5 9\n",
        head + "glyph 65 14 0 4 8 0 1 5\n",
        head + "glyph 65 0 0 4 9 0 1 5\n",
        head + "glyph 65 0 0 -4 8 0 1 5\n",
        head + "glyph A 0 0 4 8 0 1 5\n",
        head + "glyph 65 0 0 4 8 0 1 5x\n",
        head + "glyph 1114112 0 0 4 8 0 1 5\n",
        head + "glyph 65 0 0 4 8 0 1 5\nglyph 65 0 0 4 8 0 1 5\n",
        head + "glyph 65 0 0 4 8 0 1 99999999999999999999\n",
        head + "colour red\n",
        std::string("zfi 1\0\xff\xfe", 8),
    };
    for (const std::string& text : malformed) {
        SCOPED_TRACE(text);
        Font* font = load(text);
        EXPECT_EQ(font, nullptr);
        // When the expectation holds this passes null, so font_delete has to accept it; a table
        // wrongly loaded is still freed.
        engine::font_delete(font);
    }
    EXPECT_EQ(engine::font_load(dir_.path() + "missing.zfi"), nullptr);
    // A good table through the same helper shows that the refusals come from the texts, not from
    // the path or the writing.
    Font* fine = load(tiny_font);
    ASSERT_NE(fine, nullptr);
    engine::font_delete(fine);
}

TEST_F(EngineFont, MeasuresTheWidestLineWithScaleSpacingAndEncoding) {
    Font* font = load(tiny_font);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(engine::font_line_height(font), 10);
    engine::font_set_line_height(font, 20);
    EXPECT_EQ(engine::font_line_height(font), 20);
    struct Case {
        const char* text;
        float scale, step;
        bool utf8;
        float width;
    };
    // Widths add up each glyph's last number, not its drawn width: "A B" is 5 + 3 + 7 = 15. The
    // step counts once per character, the last included, so "AB" with step 1 is 12 + 2 = 14.
    const Case cases[] = {
        {"", 1, 0, true, 0},          {"A", 1, 0, true, 5},         {"AB", 1, 0, true, 12},
        {"A B", 1, 0, true, 15},      {"A\nAB\nB", 1, 0, true, 12}, {"AB", 0.5f, 0, true, 6},
        {"AB", 1, 1, true, 14},       {"AxB", 1, 0, true, 12},  // no glyph for x: skipped
        {"\xC3\xA9", 1, 0, true, 4},                            // é in UTF-8
        {"\xE9", 1, 0, true, 0},       // a lone Latin-1 byte is malformed UTF-8
        {"\xE9", 1, 0, false, 4},      // ...and é as Latin-1
        {"\xC3\xA9", 1, 0, false, 0},  // two Latin-1 characters without glyphs
        {"A\xE2\x82", 1, 0, true, 5},  // a sequence cut off at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The encoding is set apart from any font and outlasts the loop; the last case leaves
        // UTF-8 on.
        engine::set_utf8(c.utf8);
        EXPECT_FLOAT_EQ(engine::text_width(font, c.text, c.scale, c.step), c.width);
    }
    engine::font_delete(font);
}

TEST_F(EngineFont, WrapsAtSpacesAndLineFeeds) {
    Font* font = load(tiny_font);
    ASSERT_NE(font, nullptr);
    using Lines = std::vector<std::string>;
    struct Case {
        const char* text;
        float w;
        Lines lines;
    };
    // "AB AB" takes 12 + 3 + 12, so a box of 26 is one short and each word gets its own line. The
    // space at a break is dropped, and empty text still gives one empty line.
    const Case cases[] = {
        {"AB AB AB", 30, {"AB AB", "AB"}},  // "AB AB" is 27 wide
        {"AB AB AB", 1000, {"AB AB AB"}},    {"AB AB AB", 26, {"AB", "AB", "AB"}},
        {"ABABAB AB", 10, {"ABABAB", "AB"}},  // a word wider than the box stands alone
        {"AB\nAB AB", 100, {"AB", "AB AB"}}, {"", 10, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::detail::wrap_lines(*font, c.text, c.w, 1, 0), c.lines);
    }
    engine::font_delete(font);
}

TEST_F(EngineFont, DrawsGlyphsLeftAlignedCentredScaledAndInARectangle) {
    Font* font = load(tiny_font);
    ASSERT_NE(font, nullptr);
    engine::Texture* page = nullptr;
    render_fixture::Run run;
    // The font is loaded before the run, but its page is made within it. Capturing by reference
    // lets the draw step and the final delete see both.
    run.load = [&] {
        page = engine::texture_blank(16, 8, 0xFFFFFFFF);
        engine::font_set_page(font, page);
    };
    run.draw = [&] {
        engine::text_draw(font, 200, 50, "A", style());
        // Scale also doubles the offset from the line's top: A covers x 300 to 307 and y 52 to 67.
        engine::text_draw(font, 300, 50, "A", style(engine::TEXT_LEFT, 2));
        // Centred: both lines start half the widest (12) to the left, at 494; the first line's
        // top is half a line height up, at 195, the second's at 205.
        engine::text_draw(font, 500, 200, "A\nAB", style(engine::TEXT_CENTRE));
        TextStyle gradient = style();
        gradient.bottom = 0xFF0000;
        engine::text_draw(font, 600, 50, "B", gradient);
        TextStyle faint = style();
        faint.alpha = 128;
        engine::text_draw(font, 700, 50, "B", faint);
        // Each line is centred in the rectangle although the style says left: (30 - 27) / 2 = 1.5
        // for "AB AB", then (30 - 12) / 2 = 9 for "AB".
        engine::text_draw_in_rect(font, 100, 300, 30, 100, "AB AB AB", style());
        // A height of 10 has room for a single line, so the second is not drawn.
        engine::text_draw_in_rect(font, 100, 500, 30, 10, "AB AB AB", style());
    };
    ASSERT_TRUE(run_headless(run));
    struct Probe {
        const char* what;
        int x, y;
        std::uint32_t rgb;
    };
    // Glyphs fill whole pixels from their offset: A drawn at 200, 50 covers x 200 to 203 and y 51
    // to 58, so row 50 stays black.
    const Probe probes[] = {
        {"left: inside A", 201, 52, 0xFFFFFF},
        {"left: A's last column", 203, 58, 0xFFFFFF},
        {"left: above A", 201, 50, 0},
        {"left: past A", 204, 55, 0},
        {"scaled: A's far corner", 307, 67, 0xFFFFFF},
        {"scaled: past A", 308, 60, 0},
        {"centred: first line's A", 495, 200, 0xFFFFFF},
        {"centred: past the narrower first line", 499, 200, 0},
        {"centred: above the first line", 495, 195, 0},
        {"centred: second line's A", 495, 210, 0xFFFFFF},
        {"centred: second line's B", 503, 210, 0xFFFFFF},
        {"centred: between A and B", 498, 210, 0},
        {"centred: past B", 505, 210, 0},
        {"faint", 702, 55, 0x808080},
        {"rectangle: first line starts 1.5 in", 103, 305, 0xFFFFFF},
        {"rectangle: left of the first line", 100, 305, 0},
        {"rectangle: second line centred", 110, 315, 0xFFFFFF},
        {"rectangle: left of the second line", 105, 315, 0},
        {"short rectangle: first line", 103, 505, 0xFFFFFF},
        {"short rectangle: no second line", 110, 515, 0},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        EXPECT_TRUE(pixel_is(p.x, p.y, p.rgb));
    }
    // The top corners get the top colour, the bottom ones the bottom colour.
    std::uint32_t top = engine::headless::pixel(602, 51);
    // Rows 51 and 58 are B's first and last, whose centres lie half a pixel inside its edges.
    // Green fading evenly from 255 to 0 over 8 rows is about 239 and 16 there, hence bounds
    // instead of exact colours.
    std::uint32_t bottom = engine::headless::pixel(602, 58);
    EXPECT_GT(render_fixture::red(bottom), 240);
    EXPECT_GT(render_fixture::green(top), 200);
    EXPECT_LT(render_fixture::green(bottom), 50);
    engine::font_delete(font);
    // The page is deleted separately, after the font that used it, as font_set_page leaves it with
    // the test.
    engine::texture_delete(page);
}
