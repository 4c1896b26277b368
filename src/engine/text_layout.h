#pragma once
// What the text drawing needs to know of a font (font.cpp) and how text splits into lines.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/texture.h"
#include "engine/zfi.h"

namespace engine::detail {

const Glyph* find_glyph(const Font& font, std::uint32_t code);
const GlyphTable& glyph_table(const Font& font);
const Texture* glyph_page(const Font& font);
int line_height_of(const Font& font);

// Decodes the next character at pos (UTF-8, or one Latin-1 byte when utf8 is off) and moves
// pos past it. A malformed UTF-8 sequence yields false and skips one byte.
bool next_code_point(const std::string& text, std::size_t& pos, bool utf8, std::uint32_t& code);

// The text's lines, split at line feeds.
std::vector<std::string> split_lines(const std::string& text);
// Lines for a box w wide: breaks at line feeds and at spaces, so that each line fits unless
// a single word is wider than the box (it then stands on a line of its own).
std::vector<std::string> wrap_lines(const Font& font, const std::string& text, float w, float scale,
                                    float step);
float line_width(const Font& font, const std::string& line, float scale, float step);

}  // namespace engine::detail
