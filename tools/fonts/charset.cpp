#include "charset.h"

namespace fontgen {

const std::vector<CodeRange>& game_character_ranges() {
    static const std::vector<CodeRange> ranges = {
        {0x0020, 0x007E},  // ASCII
        {0x00A0, 0x017F},  // Latin-1 letters and signs, Latin Extended-A
        {0x0400, 0x045F},  // Cyrillic
        {0x2013, 0x2014},  // en and em dash
        {0x2018, 0x201A},  // single quotes, low single quote
        {0x201C, 0x201E},  // double quotes, low double quote
        {0x2026, 0x2026},  // ellipsis
        {0x20AC, 0x20AC},  // euro sign
    };
    return ranges;
}

std::vector<std::uint32_t> game_characters() {
    std::vector<std::uint32_t> codes;
    for (const CodeRange& range : game_character_ranges()) {
        for (std::uint32_t code = range.first; code <= range.last; ++code)
            codes.push_back(code);
    }
    return codes;
}

}  // namespace fontgen
