// Drawing and measuring text: one quad per glyph, through the batcher.
#include <algorithm>

#include "engine/font.h"
#include "engine/internal.h"
#include "engine/render.h"
#include "engine/text_layout.h"

namespace engine {

namespace {

// Moves a pen along the line and draws one quad per glyph. Bytes that do not decode and characters
// the font lacks neither draw nor move the pen, just as in line_width, so centring by the measured
// width matches what is drawn.
void draw_line(const Font& font, float x, float top, const std::string& line,
               const TextStyle& style) {
    const Texture* page = detail::glyph_page(font);
    if (!page) return;
    const detail::GlyphTable& table = detail::glyph_table(font);
    // A page picture of another size than the table says still lines up.
    const float page_x = static_cast<float>(page->width) / static_cast<float>(table.page_w);
    // With a table page 256 high and a picture 512 high this is 2, and a glyph at y 10 is read
    // from 20.
    const float page_y = static_cast<float>(page->height) / static_cast<float>(table.page_h);
    const std::uint32_t alpha = std::uint32_t{style.alpha} << 24;
    // The style colour's own top byte is dropped: alpha 128 with 0x00FF8000 gives 0x80FF8000.
    const std::uint32_t top_colour = alpha | (style.top & 0xFFFFFF);
    const std::uint32_t bottom_colour = alpha | (style.bottom & 0xFFFFFF);
    // In the order of the corners below, upper two first, so the colour runs from top to bottom.
    const std::uint32_t colours[4] = {top_colour, top_colour, bottom_colour, bottom_colour};
    const float s = style.scale;
    const bool utf8 = detail::state().utf8;
    float pen = x;
    for (std::size_t pos = 0; pos < line.size();) {
        std::uint32_t code = 0;
        // pos has moved on even when decoding fails, so the loop still ends.
        if (!detail::next_code_point(line, pos, utf8, code)) continue;
        const detail::Glyph* glyph = detail::find_glyph(font, code);
        if (!glyph) continue;
        // A glyph without area draws nothing but still moves the pen.
        if (glyph->w > 0 && glyph->h > 0) {
            const float left = pen + glyph->offset_x * s;
            const float upper = top + glyph->offset_y * s;
            const float right = left + glyph->w * s;
            const float lower = upper + glyph->h * s;
            const SDL_FPoint corners[4] = {
                {left, upper}, {right, upper}, {right, lower}, {left, lower}};
            const SourceRect source{glyph->x * page_x, glyph->y * page_y, glyph->w * page_x,
                                    glyph->h * page_y};
            detail::draw_quad(*page, source, corners, colours);
        }
        // The step is scaled too: advance 10 and step 1 at scale 2 move the pen by 22.
        pen += (glyph->advance + style.step) * s;
    }
}

}  // namespace

void text_draw(const Font* font, float x, float y, const std::string& text,
               const TextStyle& style) {
    if (!font) return;
    const float line_h = detail::line_height_of(*font) * style.scale;
    const bool centre = style.align == TEXT_CENTRE;
    // Centred text keeps one left edge: half the widest line to the left of the point.
    const float left = centre ? x - text_width(font, text, style.scale, style.step) / 2 : x;
    // Centring puts y at the middle of the first line; further lines go below it and do not shift
    // the block up.
    float top = centre ? y - line_h / 2 : y;
    for (const std::string& line : detail::split_lines(text)) {
        draw_line(*font, left, top, line, style);
        top += line_h;
    }
}

// Wraps the text to the box's width and centres each line on its own; the style's align is not
// read here.
void text_draw_in_rect(const Font* font, float x, float y, float w, float h,
                       const std::string& text, const TextStyle& style) {
    if (!font) return;
    const float line_h = detail::line_height_of(*font) * style.scale;
    float top = y;
    for (const std::string& line : detail::wrap_lines(*font, text, w, style.scale, style.step)) {
        if (top >= y + h) break;  // lines that would start below the box are left out
        float width = detail::line_width(*font, line, style.scale, style.step);
        // A line wider than the box sticks out equally on both sides: width 120 in a box of 100
        // starts at x - 10.
        draw_line(*font, x + (w - width) / 2, top, line, style);
        top += line_h;
    }
}

// The widest line counts, and its width includes the step after the last glyph.
float text_width(const Font* font, const std::string& text, float scale, float step) {
    if (!font) return 0;
    float widest = 0;
    for (const std::string& line : detail::split_lines(text)) {
        widest = std::max(widest, detail::line_width(*font, line, scale, step));
    }
    return widest;
}

}  // namespace engine
