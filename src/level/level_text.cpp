/*
 * Turns text holding one value per line into typed values, and typed values back into such text.
 * Reads go through next_line, which hands out a line peeked by at_end before asking the line
 * source for another, so testing for the end loses nothing. A typed read uses up its line even
 * when the line does not parse, which keeps later reads in step. Writing appends to a string in
 * memory that the caller fetches as a whole.
 */
#include "level/level_text.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/line_numbers.h"

namespace level {

std::optional<LevelTextReader> LevelTextReader::open(const std::string& path, std::string* reason) {
    std::optional<core::LineReader> lines =
        core::LineReader::open(path, engine::FileKind::level_data, reason);
    if (!lines) return std::nullopt;
    LevelTextReader reader("");
    reader.lines_ = std::move(*lines);
    return reader;
}

std::optional<std::string_view> LevelTextReader::next_line() {
    if (!has_peeked_) return lines_.next_line();
    has_peeked_ = false;
    return peeked_;
}

bool LevelTextReader::at_end() {
    if (!has_peeked_) {
        peeked_ = lines_.next_line();
        has_peeked_ = true;
    }
    return !peeked_;
}

std::optional<std::string> LevelTextReader::name() {
    std::optional<std::string_view> line = next_line();
    if (!line) return std::nullopt;
    return std::string(line->substr(0, name_length));
}

std::optional<std::string> LevelTextReader::whole_line() {
    std::optional<std::string_view> line = next_line();
    if (!line) return std::nullopt;
    return std::string(*line);
}

std::optional<float> LevelTextReader::real() {
    std::optional<std::string_view> line = next_line();
    if (!line) return std::nullopt;
    std::optional<double> value = core::leading_real(*line);
    // Checked while the value is still a double: 10 to the 39th lies beyond the largest float, so
    // it yields nothing instead of an undefined conversion.
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<int> LevelTextReader::whole_number() {
    std::optional<std::string_view> line = next_line();
    if (!line) return std::nullopt;
    return core::leading_int(*line);
}

void LevelTextWriter::line(std::string_view text) {
    text_.append(text);
    text_.append("\r\n");
}

void LevelTextWriter::number(int value) {
    line(std::to_string(value));
}

void LevelTextWriter::position(float value) {
    // nearbyint rounds halves to even in the default rounding mode; printing the rounded
    // value keeps huge positions well defined, and adding 0 turns -0 into 0.
    char digits[64];
    // 2.5 is written as 2 and 3.5 as 4. The largest float has 39 digits, so 64 characters hold any
    // finite value with its sign.
    std::snprintf(digits, sizeof digits, "%.0f", std::nearbyint(static_cast<double>(value)) + 0.0);
    line(digits);
}

}  // namespace level
