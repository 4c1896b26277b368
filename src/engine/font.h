#pragma once
#include <cstdint>
#include <string>

namespace engine {

struct Texture;
struct Font;

// Loads a ".zfi" glyph table (format in docs/zfi-format.md); nullptr when it cannot be read
// or is malformed.
Font* font_load(const std::string& path);
void font_delete(Font* font);
// Fonts are single-page: the glyph page picture is a texture the caller owns.
void font_set_page(Font* font, const Texture* page);
// The page size the glyph table was laid out for; its picture must be at least this large.
void font_page_size(const Font* font, int& width, int& height);
int font_line_height(const Font* font);
void font_set_line_height(Font* font, int height);

enum TextAlign { TEXT_LEFT = 0, TEXT_CENTRE = 1 };

struct TextStyle {
    float scale = 1.0f;
    float step = 0.0f;  // extra letter spacing after each glyph, in font pixels (scaled)
    std::uint32_t top = 0xFFFFFFFF;  // gradient colours, RGB used
    std::uint32_t bottom = 0xFFFFFFFF;
    std::uint8_t alpha = 255;
    TextAlign align = TEXT_LEFT;
};

// At a point: left-aligned with the top-left there, or centred on it (half the text's width
// to the left, half the first line's height above). A line feed starts a new line one line
// height lower, back at the same left edge.
void text_draw(const Font* font, float x, float y, const std::string& text, const TextStyle& style);
// Word-wrapped in the rectangle, lines from the top, each line centred horizontally; lines
// that would start below the rectangle are left out.
void text_draw_in_rect(const Font* font, float x, float y, float w, float h,
                       const std::string& text, const TextStyle& style);
// Width of the widest line at the given scale and step.
float text_width(const Font* font, const std::string& text, float scale, float step = 0.0f);

}  // namespace engine
