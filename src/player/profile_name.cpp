/*
 * Holds the active profile's name and the test for names that may go into paths.
 */
#include "player/profile_name.h"

#include <algorithm>

namespace player {

std::string profile_name;

bool plain_profile_name(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

}  // namespace player
