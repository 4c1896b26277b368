#pragma once
#include <string>

namespace player {

// The profile name that turns developer mode on: a build setting, empty by default.
extern std::string developer_code;

// On while the active profile's name equals a non-empty developer code.
bool developer_mode();

}  // namespace player
