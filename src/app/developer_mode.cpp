#include "app/developer_mode.h"

#include "frontend/profile_name.h"

namespace app {

std::string developer_code = QUILLMOOR_DEVELOPER_CODE;

bool developer_mode() {
    return !developer_code.empty() && frontend::profile_name == developer_code;
}

}  // namespace app
