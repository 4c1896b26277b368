#pragma once
#include <stdexcept>
#include <string>

namespace core {

// A required data file or folder that is missing or unreadable ends the program with one
// clear message naming the path.
class RequiredDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void required_data_missing(const std::string& what, const std::string& path);

}  // namespace core
