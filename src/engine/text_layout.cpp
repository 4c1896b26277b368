/*
 * Turns bytes into characters and text into lines for measuring and drawing. next_code_point is
 * the one decoder: line_width adds up glyph advances through it, and wrap_lines builds each line
 * word by word, measuring it with line_width. Decoding follows the engine's utf8 setting, so the
 * same bytes may measure differently when it changes.
 */
#include "engine/text_layout.h"

#include "engine/internal.h"

namespace engine::detail {

namespace {

struct SequenceStart {
    int extra_bytes;
    std::uint32_t bits;
    std::uint32_t smallest;  // anything below is an overlong encoding
};

// Reads the length and first bits from a lead byte: 0xE2 gives 2 extra bytes and bits 2.
// Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up start no sequence.
bool sequence_start(unsigned char lead, SequenceStart& start) {
    if ((lead & 0xE0) == 0xC0)
        start = {1, lead & 0x1Fu, 0x80};
    else if ((lead & 0xF0) == 0xE0)
        start = {2, lead & 0x0Fu, 0x800};
    else if ((lead & 0xF8) == 0xF0)
        start = {3, lead & 0x07u, 0x10000};
    else
        return false;
    return true;
}

// Gives at least one part, even for empty text, which wrap_lines relies on when it takes the first
// word. Neighbouring separators give empty parts: "a", "" and "b" for two spaces between a and b.
std::vector<std::string> split_at(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos;
         start = end + 1) {
        parts.push_back(text.substr(start, end - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

// pos must lie inside the text; the byte there is read unchecked.
bool next_code_point(const std::string& text, std::size_t& pos, bool utf8, std::uint32_t& code) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    SequenceStart start;
    if (!utf8 || lead < 0x80) {
        code = lead;
        ++pos;
        return true;
    }
    // Also refuses a sequence cut off by the end of the text, so the loop below stays within it.
    if (!sequence_start(lead, start) || pos + start.extra_bytes >= text.size()) {
        ++pos;
        return false;
    }
    std::uint32_t value = start.bits;
    for (int i = 1; i <= start.extra_bytes; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            // Skips the lead byte alone, so that a good character right after a broken sequence is
            // still decoded.
            ++pos;
            return false;
        }
        // Each byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        value = value << 6 | (next & 0x3Fu);
    }
    // Refuses overlong forms (C0 80 would give 0), values beyond Unicode and surrogate halves.
    if (value < start.smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return false;
    }
    code = value;
    pos += start.extra_bytes + 1;
    return true;
}

std::vector<std::string> split_lines(const std::string& text) {
    return split_at(text, '\n');
}

float line_width(const Font& font, const std::string& line, float scale, float step) {
    const bool utf8 = state().utf8;
    float width = 0;
    for (std::size_t pos = 0; pos < line.size();) {
        std::uint32_t code = 0;
        if (!next_code_point(line, pos, utf8, code)) continue;
        if (const Glyph* glyph = find_glyph(font, code)) width += (glyph->advance + step) * scale;
    }
    return width;
}

std::vector<std::string> wrap_lines(const Font& font, const std::string& text, float w, float scale,
                                    float step) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : split_lines(text)) {
        std::vector<std::string> words = split_at(paragraph, ' ');
        std::string line = words.front();
        for (std::size_t i = 1; i < words.size(); ++i) {
            std::string longer = line + ' ' + words[i];
            // The whole longer line is measured anew, with its spaces, including those that empty
            // words stand for.
            if (line_width(font, longer, scale, step) <= w) {
                line = std::move(longer);
            } else {
                // The space at the break goes into neither line.
                lines.push_back(std::move(line));
                line = words[i];
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace engine::detail
