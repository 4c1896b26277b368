/*
 * Cuts pieces out of the drawn screen and sets them out as labelled cards on one PNG. A caller
 * takes a rectangle from crop_around, reads it with read_screen while the wanted frame is still
 * the last one drawn, and hands the pair of pictures to add, which files them under the title last
 * given to begin_section. Nothing is laid out until compose, which places the rows first to learn
 * the sheet's height and then paints them.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cctype>

#include "charset.h"
#include "core/paths.h"
#include "engine/headless.h"
#include "error.h"
#include "font_page.h"
#include "png_file.h"
#include "rasterise.h"
#include "recipe.h"
#include "sample.h"

namespace play {

namespace {

using fontgen::Picture;
using fontgen::Rgba;

// Room around an object, so that what lies about it shows as well.
constexpr int crop_margin = 40;
constexpr int label_width = 190;
constexpr int gap = 10;
constexpr int title_height = 44;
constexpr int cards_per_line = 2;
constexpr Rgba paper{34, 34, 38, 255};

// The font's page is set the way the game's own is made, at the sheet's one scale.
fontgen::FontPage label_font(const std::string& recipe_path) {
    const fontgen::Recipe recipe = fontgen::read_recipe(recipe_path);
    const fontgen::FaceChoice& face = fontgen::chosen_face(recipe);
    const fontgen::RasterisedFace glyphs =
        fontgen::rasterise(face.path, face.size, fontgen::game_characters());
    return fontgen::build_font_page(glyphs, fontgen::line_layout(recipe, glyphs), {},
                                    recipe.page_width);
}

// Nothing is clipped here, so the picture must fit wholly inside `onto`.
void paste(const Picture& picture, Picture& onto, int left, int top) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            onto.at(left + x, top + y) = picture.at(x, y);
    }
}

// The text centred in a box of the sheet's colour: the proof's box without its frame.
Picture label_picture(const fontgen::FontPage& font, const std::string& text, int w, int h) {
    fontgen::SampleStyle style;
    style.layout = fontgen::SampleLayout::box;
    // The frame takes one pixel on each side, so the box is two larger than the label to leave w
    // by h pixels inside it.
    style.box_width = w + 2;
    style.box_height = h + 2;
    style.background = paper;
    const Picture proof = fontgen::render_sample(font, text, style);
    // The box's frame runs one pixel inside the proof's margin.
    const int inner = (proof.width - style.box_width) / 2 + 1;
    Picture label(w, h, paper);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            label.at(x, y) = proof.at(inner + x, inner + y);
    }
    return label;
}

}  // namespace

// An object at left 10 and 50 wide gives x0 = 0, since 10 - 40 is off the screen, and x1 = 100, so
// the crop is 100 wide. One too far outside for its margin to reach the screen gets a size of 0,
// not a negative one.
SheetCrop crop_around(float left, float top, float w, float h) {
    const int x0 = std::max(0, static_cast<int>(left) - crop_margin);
    const int y0 = std::max(0, static_cast<int>(top) - crop_margin);
    const int x1 = std::min(core::screen_width, static_cast<int>(left + w) + crop_margin);
    const int y1 = std::min(core::screen_height, static_cast<int>(top + h) + crop_margin);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Picture read_screen(const SheetCrop& crop) {
    Picture picture(crop.w, crop.h, paper);
    for (int y = 0; y < crop.h; ++y) {
        for (int x = 0; x < crop.w; ++x) {
            // Each cast keeps the low byte, so 0xFF804020 becomes 128, 64, 32; the alpha is
            // dropped and the crop made opaque.
            const std::uint32_t argb = engine::headless::pixel(crop.x + x, crop.y + y);
            picture.at(x, y) = {static_cast<std::uint8_t>(argb >> 16),
                                static_cast<std::uint8_t>(argb >> 8),
                                static_cast<std::uint8_t>(argb), 255};
        }
    }
    return picture;
}

ContactSheet::ContactSheet() : font_recipe_(QUILLMOOR_SHEET_FONT) {}

std::string ContactSheet::screen_path(const std::string& what) const {
    if (screen_prefix.empty()) return "";
    std::string name = what;
    for (char& c : name) {
        // isalnum is undefined for a negative char, hence the cast. A name such as a/b.c comes out
        // as a_b_c.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') c = '_';
    }
    return screen_prefix + name + ".png";
}

void ContactSheet::begin_section(const std::string& title) {
    section_ = title;
}

void ContactSheet::add(const std::string& label, Picture with, Picture without) {
    // The title is copied into the row, so a later begin_section leaves the rows already added as
    // they are.
    rows_.push_back({section_, label, std::move(with), std::move(without)});
}

Picture ContactSheet::compose() const {
    if (rows_.empty()) return {};
    const fontgen::FontPage font = label_font(font_recipe_);
    // Only `with` is measured, so both pictures of a row must come from the same crop.
    int crop_w = 0;
    for (const SheetRow& row : rows_)
        crop_w = std::max(crop_w, row.with.width);
    // With crops up to 200 wide a card takes 190 + 400 + 30 = 620 and the sheet 2 * 620 + 10 =
    // 1250.
    const int card_w = label_width + 2 * crop_w + 3 * gap;
    const int sheet_w = cards_per_line * card_w + gap;

    // Sections start on a line of their own under their title; a line is as tall as its
    // tallest card.
    struct Placed {
        size_t row;
        int x, y;
    };
    std::vector<Placed> placed;
    std::vector<std::pair<std::string, int>> titles;
    int y = gap, line_h = 0, column = cards_per_line;
    for (size_t i = 0; i < rows_.size(); ++i) {
        // Only neighbouring rows are compared, so a title that comes back after another section
        // gets a heading of its own again.
        const bool new_section = i == 0 || rows_[i].section != rows_[i - 1].section;
        if (new_section || column == cards_per_line) {
            y += line_h;
            line_h = 0;
            column = 0;
        }
        if (new_section) {
            titles.emplace_back(rows_[i].section, y);
            y += title_height;
        }
        placed.push_back({i, gap + column * card_w, y});
        // A crop 30 high still counts as 44 + 10 = 54, which leaves the label room for its text.
        line_h = std::max(line_h, std::max(rows_[i].with.height, title_height) + gap);
        ++column;
    }
    // y is still the top of the last line, so that line's height is added here.
    Picture sheet(sheet_w, y + line_h + gap, paper);
    for (const auto& [title, top] : titles)
        paste(label_picture(font, title, sheet_w - 2 * gap, title_height), sheet, gap, top);
    for (const Placed& p : placed) {
        const SheetRow& row = rows_[p.row];
        const int h = std::max(row.with.height, title_height);
        paste(label_picture(font, row.label, label_width, h), sheet, p.x, p.y);
        paste(row.with, sheet, p.x + label_width + gap, p.y);
        paste(row.without, sheet, p.x + label_width + 2 * gap + crop_w, p.y);
    }
    return sheet;
}

bool ContactSheet::write(const std::string& png_path, std::string& failure) const {
    if (rows_.empty()) {
        failure = "nothing was taken for the contact sheet";
        return false;
    }
    try {
        if (fontgen::write_png(png_path, compose())) return true;
        failure = "cannot write " + png_path;
    } catch (const fontgen::Error& error) {
        failure = error.message;
    }
    return false;
}

}  // namespace play
