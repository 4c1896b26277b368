#pragma once
// The ".zfi" glyph table of a bitmap font (format in docs/zfi-format.md).
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine::detail {

struct Glyph {
    int x, y, w, h;          // on the glyph page, in page pixels
    int offset_x, offset_y;  // of the picture from the pen position and the line's top
    int advance;             // pen movement to the next glyph
};

struct GlyphTable {
    int line_height = 0;
    int page_w = 0;
    int page_h = 0;
    std::unordered_map<std::uint32_t, Glyph> glyphs;  // by code point
};

// Nothing when the text is not a well-formed glyph table; *bad_line, when given, is then the
// line (from 1) that could not be read, or 0 when what is wrong is on no one line.
std::optional<GlyphTable> parse_zfi(const std::string& text, int* bad_line = nullptr);

}  // namespace engine::detail
