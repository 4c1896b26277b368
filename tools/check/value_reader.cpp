/*
 * Wraps the game's level reader so that each value asked for also advances a line count. The typed
 * methods go through next, which reports a file that ends too early, and then report a value of
 * the wrong kind on the same line. The Findings object is held by reference and must outlive the
 * reader.
 */
#include "value_reader.h"

namespace check {

std::optional<ValueReader> ValueReader::open(Findings& findings, const std::string& path) {
    std::optional<level::LevelTextReader> lines =
        level::LevelTextReader::open(findings.folder() + path);
    if (!lines) {
        findings.add(path, 0, "cannot be read");
        return std::nullopt;
    }
    return ValueReader(std::move(*lines), findings, path);
}

bool ValueReader::next(const std::string& what) {
    ++line_;
    if (!lines_.at_end()) return true;
    findings_.add(path_, line_, "the file ends where " + what + " should be");
    return false;
}

std::optional<std::string> ValueReader::name(const std::string& what) {
    if (!next(what)) return std::nullopt;
    return lines_.name();
}

std::optional<std::string> ValueReader::whole_line(const std::string& what) {
    if (!next(what)) return std::nullopt;
    return lines_.whole_line();
}

std::optional<float> ValueReader::real(const std::string& what) {
    if (!next(what)) return std::nullopt;
    std::optional<float> value = lines_.real();
    if (!value) findings_.add(path_, line_, what + " is not a number");
    return value;
}

std::optional<int> ValueReader::whole_number(const std::string& what) {
    if (!next(what)) return std::nullopt;
    std::optional<int> value = lines_.whole_number();
    if (!value) findings_.add(path_, line_, what + " is not a whole number");
    return value;
}

void ValueReader::report_unread_lines() {
    // Reads directly and not through next, because here the end is expected. Lines of spaces and
    // tabs are passed over, and one finding covers all the rest. It uses up the file, so call it
    // last.
    while (std::optional<std::string> line = lines_.whole_line()) {
        ++line_;
        if (line->find_first_not_of(" \t") != std::string::npos) {
            findings_.add(path_, line_, "this line and those after it are never read");
            return;
        }
    }
}

}  // namespace check
