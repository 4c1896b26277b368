/*
 * Turns the colour and gradient texts of a recipe into numbers and cairo patterns. parse_paint
 * decides between a plain colour and a gradient; for a gradient it strips the brackets and
 * parse_gradient reads four numbers, then passes the remaining parts to add_stops, which uses
 * parse_colour again. Mistakes are reported through fail with the command they came from.
 */
#include "paint_source.h"

#include <vector>

#include "args.h"

namespace paint {
namespace {

int hex_digit(char c, const Command& command) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    fail(command, std::string("'") + c + "' is not a hex digit");
}

void add_stops(cairo_pattern_t* pattern, const std::vector<std::string>& stops,
               const Command& command) {
    if (stops.size() < 2) fail(command, "a gradient needs two colour stops");
    for (size_t i = 0; i < stops.size(); ++i) {
        std::string colour = stops[i];
        // Three stops without offsets land at 0, 0.5 and 1. The size check above also keeps this
        // divisor from being zero.
        double offset = static_cast<double>(i) / static_cast<double>(stops.size() - 1);
        size_t at = colour.find('@');
        if (at != std::string::npos) {
            offset = parse_number(colour.substr(at + 1), command);
            colour = colour.substr(0, at);
        }
        Rgba c = parse_colour(colour, command);
        cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
    }
}

cairo_pattern_t* parse_gradient(const std::string& kind, const std::vector<std::string>& parts,
                                const Command& command) {
    if (parts.size() < 6) fail(command, kind + "() needs four numbers and two stops");
    double n[4];
    for (int i = 0; i < 4; ++i)
        n[i] = parse_number(parts[i], command);
    // The radial form gives one centre and two radii, so n[0] and n[1] serve as the centre of both
    // circles.
    cairo_pattern_t* pattern =
        kind == "linear" ? cairo_pattern_create_linear(n[0], n[1], n[2], n[3])
                         : cairo_pattern_create_radial(n[0], n[1], n[2], n[0], n[1], n[3]);
    add_stops(pattern, std::vector<std::string>(parts.begin() + 4, parts.end()), command);
    return pattern;
}

}  // namespace

Rgba parse_colour(const std::string& text, const Command& command) {
    if (text.empty() || text[0] != '#') fail(command, "'" + text + "' is not a #colour");
    std::string hex = text.substr(1);
    // The short form doubles its digits, so #f80 reads as #ff8800.
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() != 6 && hex.size() != 8) fail(command, "'" + text + "' is not a #colour");
    auto byte = [&](size_t i) {
        return (hex_digit(hex[i], command) * 16 + hex_digit(hex[i + 1], command)) / 255.0;
    };
    return {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.0};
}

cairo_pattern_t* parse_paint(const std::string& text, const Command& command) {
    if (text == "none") return nullptr;
    if (!text.empty() && text[0] == '#') {
        Rgba c = parse_colour(text, command);
        return cairo_pattern_create_rgba(c.r, c.g, c.b, c.a);
    }
    size_t open = text.find('(');
    // An empty text has no bracket, so the first test ends the condition before back(), which
    // needs at least one character.
    if (open == std::string::npos || text.back() != ')') {
        fail(command, "'" + text + "' is neither a colour nor a gradient");
    }
    std::string kind = text.substr(0, open);
    if (kind != "linear" && kind != "radial") fail(command, "unknown paint " + kind);
    return parse_gradient(kind, split_list(text.substr(open + 1, text.size() - open - 2)), command);
}

}  // namespace paint
