/*
 * Compares names afresh at each call, so a change of profile takes effect at once.
 */
#include "player/developer_mode.h"

#include "player/profile_name.h"

namespace player {

std::string developer_code = QUILLMOOR_DEVELOPER_CODE;

bool developer_mode() {
    return !developer_code.empty() && profile_name == developer_code;
}

}  // namespace player
