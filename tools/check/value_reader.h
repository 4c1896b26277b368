#pragma once
// The game's reader of the level line format (one value per line), counting lines so that
// a value that cannot be read is reported on its line.
#include <optional>
#include <string>

#include "findings.h"
#include "level/level_text.h"

namespace check {

class ValueReader {
public:
    // Nothing, with the problem reported, when the file cannot be read.
    static std::optional<ValueReader> open(Findings& findings, const std::string& path);

    // Each takes the next line. Nothing, with the problem reported, at the end of the file
    // or when the line does not hold such a value; `what` names the value in the message.
    std::optional<std::string> name(const std::string& what);  // cut to 16 characters
    std::optional<std::string> whole_line(const std::string& what);
    std::optional<float> real(const std::string& what);
    std::optional<int> whole_number(const std::string& what);

    bool at_end() { return lines_.at_end(); }
    // The line of the value read last.
    int line() const { return line_; }
    const std::string& path() const { return path_; }
    // Lines after the last value are never read, so text there is a mistake.
    void report_unread_lines();

private:
    ValueReader(level::LevelTextReader lines, Findings& findings, std::string path)
        : lines_(std::move(lines)), findings_(findings), path_(std::move(path)) {}
    // False, with the problem reported, at the end of the file.
    bool next(const std::string& what);

    level::LevelTextReader lines_;
    Findings& findings_;
    std::string path_;  // inside the data folder
    int line_ = 0;
};

}  // namespace check
