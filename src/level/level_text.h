#pragma once
// The line format shared by the level files, status files, quest-value files and close-up
// lists: one value per line, read from files with either line end and written with CR LF.
#include <optional>
#include <string>
#include <string_view>

#include "core/line_reader.h"

namespace level {

// The number of characters of a name that the object tables keep.
constexpr size_t name_length = 16;

class LevelTextReader {
public:
    explicit LevelTextReader(std::string contents) : lines_(std::move(contents)) {}
    // Nothing when the file cannot be read; *reason, when given, then says why.
    static std::optional<LevelTextReader> open(const std::string& path,
                                               std::string* reason = nullptr);

    // A name: the first 16 characters of the line. Nothing at the end of the file.
    std::optional<std::string> name();
    // The whole line.
    std::optional<std::string> whole_line();
    // A finite decimal real opening the line; the rest of the line is a remark.
    std::optional<float> real();
    // A whole number opening the line.
    std::optional<int> whole_number();
    // No characters are left.
    bool at_end();

private:
    std::optional<std::string_view> next_line();

    core::LineReader lines_;
    // A line taken by at_end and not yet used.
    std::optional<std::string_view> peeked_;
    bool has_peeked_ = false;
};

// Collects lines, each ended with CR LF.
class LevelTextWriter {
public:
    void line(std::string_view text);
    void number(int value);
    // A position rounded to the nearest whole number, halves to even.
    void position(float value);
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace level
