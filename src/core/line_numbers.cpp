/*
 * Parses the number that opens a line by skipping blanks and one plus sign, then leaving the
 * digits to from_chars through the shared parse_number.
 */
#include "core/line_numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace core {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view without_leading_blanks(std::string_view line) {
    size_t start = 0;
    while (start < line.size() && is_blank(line[start]))
        ++start;
    return line.substr(start);
}

// from_chars takes no plus sign.
std::string_view without_plus(std::string_view number) {
    // The plus stays in front of a minus, so "+-5" is refused and not read as -5.
    if (number.size() > 1 && number[0] == '+' && number[1] != '-') number.remove_prefix(1);
    return number;
}

template <class T>
std::optional<T> parse_number(std::string_view line, auto... format) {
    const std::string_view number = without_plus(without_leading_blanks(line));
    T value{};
    const char* end = number.data() + number.size();
    auto [stop, error] = std::from_chars(number.data(), end, value, format...);
    // "12 lamps" gives 12, but "12lamps" gives nothing, as does a number too large for T.
    if (error != std::errc() || (stop != end && !is_blank(*stop))) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::uint64_t> leading_unsigned(std::string_view line) {
    return parse_number<std::uint64_t>(line);
}

std::optional<double> leading_real(std::string_view line) {
    std::optional<double> value = parse_number<double>(line, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", which must not pass as values.
    if (value && !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace core
