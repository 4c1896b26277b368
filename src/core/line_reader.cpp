/*
 * Loads a whole file into memory and hands out its lines as views into that one copy, with a
 * parser for the whole number that may open a line.
 */
#include "core/line_reader.h"

#include <charconv>

#include "core/safe_file.h"

namespace core {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::optional<LineReader> LineReader::open(const std::string& path, engine::FileKind kind,
                                           std::string* reason) {
    std::optional<std::string> contents = read_whole_file(path, kind, reason);
    if (!contents) return std::nullopt;
    return LineReader(std::move(*contents));
}

std::optional<std::string_view> LineReader::next_line() {
    if (pos_ >= contents_.size()) return std::nullopt;
    size_t end = contents_.find_first_of("\r\n", pos_);
    if (end == std::string::npos) end = contents_.size();
    std::string_view line(contents_.data() + pos_, end - pos_);
    pos_ = end;
    // Taking at most one CR and then one LF makes CR LF a single break, while "a\n\nb" still
    // yields the empty line between. A break at the very end adds no further line.
    if (pos_ < contents_.size() && contents_[pos_] == '\r') ++pos_;
    if (pos_ < contents_.size() && contents_[pos_] == '\n') ++pos_;
    return line;
}

std::optional<int> leading_int(std::string_view line) {
    size_t start = 0;
    while (start < line.size() && is_blank(line[start]))
        ++start;
    // from_chars takes a minus sign but not a plus sign.
    if (start + 1 < line.size() && line[start] == '+' && line[start + 1] != '-') ++start;
    int value = 0;
    const char* end = line.data() + line.size();
    auto [stop, error] = std::from_chars(line.data() + start, end, value);
    // "7 volume" gives 7; "7volume", an empty line or a number beyond int gives nothing.
    if (error != std::errc() || (stop != end && !is_blank(*stop))) return std::nullopt;
    return value;
}

}  // namespace core
