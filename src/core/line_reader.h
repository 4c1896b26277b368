#pragma once
// Line-by-line reading of the game's small per-user text files (options, profiles), where
// every value stands at the start of its own line and the rest of the line is ignored.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/file_read.h"

namespace core {

// A line ends at CR LF, at LF or at a lone CR, so files written on any system read alike.
class LineReader {
public:
    explicit LineReader(std::string contents) : contents_(std::move(contents)) {}
    // Nothing when the file cannot be read; *reason, when given, then says why.
    static std::optional<LineReader> open(const std::string& path,
                                          engine::FileKind kind = engine::FileKind::user_file,
                                          std::string* reason = nullptr);

    // The next line without its line break; nothing once the contents are used up. The view
    // lives as long as the reader.
    std::optional<std::string_view> next_line();
    // Moves past one line; false when there was none.
    bool skip_line() { return next_line().has_value(); }

private:
    std::string contents_;
    size_t pos_ = 0;
};

// The signed whole number that opens a line (after blanks and tabs), when one does and it
// ends at a blank, a tab or the end of the line; whatever follows it is a remark.
std::optional<int> leading_int(std::string_view line);

}  // namespace core
