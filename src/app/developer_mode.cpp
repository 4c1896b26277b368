/*
 * Compares the profile's name with a build-time code; an empty code never matches.
 */
#include "app/developer_mode.h"

#include "player/profile_name.h"

namespace app {

std::string developer_code = QUILLMOOR_DEVELOPER_CODE;

bool developer_mode() {
    return !developer_code.empty() && player::profile_name == developer_code;
}

}  // namespace app
