#pragma once
#include <string>
#include <vector>

namespace player {

// The profiles in the order the folder lists them: the names of "Players/*.cfg" without the
// extension, leaving out every name that is not plain letters and digits.
std::vector<std::string> list_profiles();
// Refills the profile window's list "list_1" from list_profiles.
void fill_profile_list();

}  // namespace player
