/*
 * Reads a font's glyph table from text, line by line, each split into words at white space. The
 * first line that is neither blank nor a comment must be "zfi 1"; later ones go through read_line,
 * which fills the table parse_zfi owns. The page line has to precede the glyphs, whose rectangles
 * are checked against its size. The first bad line ends the reading, and the partly filled table
 * is dropped.
 */
#include "engine/zfi.h"

#include <charconv>
#include <sstream>
#include <vector>

namespace engine::detail {

namespace {

// Bounds every number, so that no sum of them can overflow.
constexpr long number_limit = 1L << 20;
constexpr long last_code_point = 0x10FFFF;

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The whole word must be a number in range: "12px" fails because from_chars stops before its end.
// On failure out is left alone.
bool number(const std::string& word, long low, long high, int& out) {
    long value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return false;
    if (value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

bool read_glyph(const std::vector<std::string>& w, GlyphTable& table) {
    if (w.size() != 9 || table.page_w == 0) return false;
    int code = 0;
    Glyph g{};
    if (!number(w[1], 0, last_code_point, code)) return false;
    // The checks run left to right, so x is known when it limits the width: on a page 256 wide, x
    // = 250 leaves at most 6.
    if (!number(w[2], 0, table.page_w, g.x) || !number(w[3], 0, table.page_h, g.y) ||
        !number(w[4], 0, table.page_w - g.x, g.w) || !number(w[5], 0, table.page_h - g.y, g.h) ||
        !number(w[6], -number_limit, number_limit, g.offset_x) ||
        !number(w[7], -number_limit, number_limit, g.offset_y) ||
        !number(w[8], 0, number_limit, g.advance)) {
        return false;
    }
    // A second glyph for the same code point is not inserted, which makes its line a bad one.
    return table.glyphs.emplace(static_cast<std::uint32_t>(code), g).second;
}

bool read_line(const std::vector<std::string>& w, GlyphTable& table) {
    const std::string& key = w[0];
    if (key == "line_height") {
        return w.size() == 2 && number(w[1], 1, number_limit, table.line_height);
    }
    if (key == "page") {
        // Once a glyph is read the page can't change, as the glyph was checked against the old
        // size.
        return w.size() == 3 && table.glyphs.empty() &&
               number(w[1], 1, number_limit, table.page_w) &&
               number(w[2], 1, number_limit, table.page_h);
    }
    if (key == "glyph") return read_glyph(w, table);
    return false;
}

}  // namespace

std::optional<GlyphTable> parse_zfi(const std::string& text, int* bad_line) {
    std::istringstream in(text);
    GlyphTable table;
    bool seen_magic = false;
    int line_number = 0;
    if (bad_line) *bad_line = 0;
    for (std::string line; std::getline(in, line);) {
        ++line_number;
        std::vector<std::string> w = words_of(line);
        if (w.empty() || w[0][0] == '#') continue;
        const bool read =
            seen_magic ? read_line(w, table) : w.size() == 2 && w[0] == "zfi" && w[1] == "1";
        if (!read) {
            if (bad_line) *bad_line = line_number;
            return std::nullopt;
        }
        seen_magic = true;
    }
    // Zero means the line never came, since number accepts only 1 or more for these; *bad_line
    // stays 0.
    if (!seen_magic || table.line_height == 0 || table.page_w == 0) return std::nullopt;
    return table;
}

}  // namespace engine::detail
