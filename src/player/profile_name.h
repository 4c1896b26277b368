#pragma once
#include <string>
#include <string_view>

namespace player {

// The active player's profile name; empty when no profile is active. Only a plain name (or
// nothing) is ever stored here, because the profile's file and save folder are named after it.
extern std::string profile_name;

// A name that may become part of a path: one or more ASCII letters and digits, as the name
// entry line admits. Anything else, wherever it was read, counts as no profile.
bool plain_profile_name(std::string_view name);

}  // namespace player
