#pragma once
#include <string>

namespace fontgen {

// Anything that stops a font from being made, told to whoever runs the tool.
struct Error {
    std::string message;
};

}  // namespace fontgen
