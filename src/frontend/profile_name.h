#pragma once
#include <string>

namespace frontend {

// The active player's profile name; empty when no profile is active.
extern std::string profile_name;

}  // namespace frontend
