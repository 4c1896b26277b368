// The four game fonts that quillmoor-fontgen makes at build time: their glyph tables against
// their page pictures, the characters they carry, and the GUI captions they must fit.
#include <gtest/gtest.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/text_layout.h"
#include "engine/zfi.h"
#include "gui/screen_table.h"
#include "resources/loc_file.h"

namespace {

namespace fs = std::filesystem;
using engine::detail::Glyph;
using engine::detail::GlyphTable;

const fs::path data_folder = fs::path(QUILLMOOR_BUILD_DIR) / "data";

std::string table_path(const std::string& font) {
    return (data_folder / "fonts" / (font + ".zfi")).string();
}

std::optional<GlyphTable> read_table(const std::string& font) {
    std::ifstream file(table_path(font));
    std::ostringstream text;
    text << file.rdbuf();
    return engine::detail::parse_zfi(text.str());
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The page picture as RGBA bytes, decoded as the game decodes it.
Surface read_page(const std::string& font) {
    const std::string path = (data_folder / "images" / (font + ".png")).string();
    Surface loaded(IMG_Load(path.c_str()));
    if (!loaded) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

std::uint8_t alpha_at(const SDL_Surface& page, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(page.pixels) + y * page.pitch;
    return row[x * 4 + 3];
}

bool overlap(const Glyph& a, const Glyph& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::vector<std::uint32_t> code_points(const std::string& text) {
    std::vector<std::uint32_t> codes;
    for (std::size_t pos = 0; pos < text.size();) {
        std::uint32_t code = 0;
        if (engine::detail::next_code_point(text, pos, true, code)) codes.push_back(code);
    }
    return codes;
}

class GameFont : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(FontTool, GameFont, testing::Values("font1", "font2", "font3", "font4"));

TEST_P(GameFont, TableFitsItsPagePicture) {
    const auto table = read_table(GetParam());
    ASSERT_TRUE(table) << table_path(GetParam()) << " is not a glyph table";
    const Surface page = read_page(GetParam());
    ASSERT_TRUE(page) << IMG_GetError();
    EXPECT_EQ(table->page_w, page->w);
    EXPECT_EQ(table->page_h, page->h);

    // Every pixel outside the glyph rectangles stays clear, so that filtering never pulls a
    // neighbour's ink into a glyph; every glyph with a rectangle has ink in it.
    std::vector<bool> covered(std::size_t(page->w) * page->h);
    for (const auto& [code, g] : table->glyphs) {
        ASSERT_LE(g.x + g.w, page->w) << "U+" << std::hex << code;
        ASSERT_LE(g.y + g.h, page->h) << "U+" << std::hex << code;
        int inked = 0;
        for (int y = g.y; y < g.y + g.h; ++y) {
            for (int x = g.x; x < g.x + g.w; ++x) {
                covered[std::size_t(y) * page->w + x] = true;
                inked += alpha_at(*page, x, y) > 128;
            }
        }
        if (g.w > 0 && g.h > 0) {
            EXPECT_GT(inked, 0) << "U+" << std::hex << code << " is blank";
        }
        for (const auto& [other_code, other] : table->glyphs) {
            if (other_code < code) {
                EXPECT_FALSE(overlap(g, other))
                    << "U+" << std::hex << code << " overlaps U+" << other_code;
            }
        }
    }
    int stray = 0;
    for (int y = 0; y < page->h; ++y) {
        for (int x = 0; x < page->w; ++x) {
            stray += !covered[std::size_t(y) * page->w + x] && alpha_at(*page, x, y) != 0;
        }
    }
    EXPECT_EQ(stray, 0) << "pixels with ink outside every glyph";
}

TEST_P(GameFont, CarriesTheGameCharactersAndEveryCharacterOfTheTexts) {
    const auto table = read_table(GetParam());
    ASSERT_TRUE(table);
    struct Range {
        std::uint32_t first, last;
    };
    const Range required[] = {
        {0x20, 0x7E},     {0xA0, 0x17F},    {0x400, 0x45F},   {0x2013, 0x2014},
        {0x2018, 0x2019}, {0x201C, 0x201D}, {0x2026, 0x2026}, {0x20AC, 0x20AC},
    };
    for (const Range& range : required) {
        for (std::uint32_t code = range.first; code <= range.last; ++code) {
            EXPECT_TRUE(table->glyphs.contains(code)) << "no glyph for U+" << std::hex << code;
        }
    }
    int texts = 0;
    for (const auto& file : fs::directory_iterator(data_folder / "text")) {
        resources::TLocFile loc;
        ASSERT_TRUE(loc.LoadFromFile(file.path().string()));
        for (int i = 0; i < loc.count(); ++i, ++texts) {
            for (std::uint32_t code : code_points(loc.text(i))) {
                EXPECT_TRUE(code < 0x20 || table->glyphs.contains(code))
                    << file.path().filename() << " " << loc.key(i) << ": no glyph for U+"
                    << std::hex << code;
            }
        }
    }
    EXPECT_GT(texts, 0) << "no text tables in " << data_folder;
}

// The lowest row of a glyph's solid ink, from the line's top; a faint antialiased row below
// the baseline does not count.
int solid_bottom(const SDL_Surface& page, const Glyph& g) {
    for (int y = g.h - 1; y >= 0; --y) {
        for (int x = 0; x < g.w; ++x) {
            if (alpha_at(page, g.x + x, g.y + y) >= 128) return g.offset_y + y + 1;
        }
    }
    return g.offset_y;
}

TEST_P(GameFont, FlatBottomedLettersShareTheBaseline) {
    const auto table = read_table(GetParam());
    const Surface page = read_page(GetParam());
    ASSERT_TRUE(table && page);
    const int baseline = solid_bottom(*page, table->glyphs.at('H'));
    for (std::uint32_t code : code_points("xnIzEНпШ")) {
        EXPECT_EQ(solid_bottom(*page, table->glyphs.at(code)), baseline)
            << "U+" << std::hex << code;
    }
}

// The GUI font as the game measures and wraps text with it.
class GuiFont : public testing::Test {
protected:
    void SetUp() override {
        font_.reset(engine::font_load(table_path("font1")));
        ASSERT_TRUE(font_);
        ASSERT_TRUE(strings_.LoadFromFile((data_folder / "text" / "strings.cfg").string()));
    }

    std::string caption(const gui::ElementRow& row) const {
        return row.key ? strings_.Get(row.key) + row.text : row.text;
    }

    float width(const std::string& text, float scale) const {
        return engine::text_width(font_.get(), text, scale);
    }

    struct FontDelete {
        void operator()(engine::Font* font) const { engine::font_delete(font); }
    };
    std::unique_ptr<engine::Font, FontDelete> font_;
    resources::TLocFile strings_;
};

// Room the painted rims of buttons and windows leave on each side of a label.
constexpr float button_rim = 12;
constexpr float window_rim = 24;

struct Screen {
    gui::ElementRow row;
    gui::Rect window;  // of the window the row belongs to (its own for a window)
};

std::vector<Screen> all_screens() {
    std::vector<Screen> rows;
    gui::Rect window{};
    for (auto span : {gui::screens_before_puzzles(), gui::screens_after_puzzles()}) {
        for (const gui::ElementRow& row : span) {
            if (row.kind == gui::ElementClass::window) window = row.rect;
            rows.push_back({row, window});
        }
    }
    // The twelve puzzle groups are made in code, not in the table: their picture windows
    // continue with "continue", or "main_menu" after the last one.
    for (const char* key : {"continue", "main_menu"}) {
        rows.push_back({{.kind = gui::ElementClass::button,
                         .name = "btn_cdemo",
                         .rect = {416, 678, 192, 48},
                         .key = key},
                        {0, 0, 1024, 768}});
    }
    return rows;
}

TEST_F(GuiFont, CaptionsAndLabelsFitTheirButtonsAndWindows) {
    int measured = 0;
    for (const Screen& s : all_screens()) {
        const gui::ElementRow& row = s.row;
        const std::string text = caption(row);
        if (text.empty()) continue;
        float room = 0, scale = row.text_scale > 0 ? row.text_scale : 1;
        switch (row.kind) {
            case gui::ElementClass::button:
                room = row.rect.w - 2 * button_rim;
                if (row.text_scale <= 0) scale = 0.8f;
                break;
            case gui::ElementClass::window:
                if (row.rect.w >= 1024) continue;  // full-screen windows show no caption frame
                room = row.rect.w - 2 * window_rim;
                break;
            case gui::ElementClass::text:  // centred on its point inside its window
                room = 2 * std::min(row.rect.x, s.window.w - row.rect.x) - 2 * window_rim;
                break;
            default:
                continue;
        }
        ++measured;
        EXPECT_LE(width(text, scale), room) << row.name << " \"" << text << "\"";
    }
    EXPECT_GT(measured, 0);
}

// A dialog's text is wrapped at 20-pixel lines (times its scale) and must end above the
// dialog's buttons.
TEST_F(GuiFont, DialogTextsEndAboveTheirButtons) {
    const std::vector<Screen> rows = all_screens();
    int measured = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const gui::ElementRow& memo = rows[i].row;
        if (memo.kind != gui::ElementClass::memo || caption(memo).empty()) continue;
        std::size_t next = i + 1;
        while (next < rows.size() && rows[next].row.kind != gui::ElementClass::button)
            ++next;
        ASSERT_LT(next, rows.size()) << memo.name;
        const float scale = memo.text_scale > 0 ? memo.text_scale : 1;
        const auto lines =
            engine::detail::wrap_lines(*font_, caption(memo), memo.rect.w, scale, 0).size();
        ++measured;
        EXPECT_LE(lines * 20 * scale, rows[next].row.rect.y - memo.rect.y)
            << memo.name << " takes " << lines << " lines";
    }
    EXPECT_GT(measured, 0);
}

// Labels are centred on half the line height, so the capitals must sit in the middle of it.
TEST_F(GuiFont, CapitalsAreCentredInTheLine) {
    const GlyphTable table = *read_table("font1");
    const Glyph& h = table.glyphs.at('H');
    EXPECT_NEAR(h.offset_y + h.h / 2.0, table.line_height / 2.0, 1.0);
}

}  // namespace
