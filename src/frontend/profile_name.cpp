#include "frontend/profile_name.h"

namespace frontend {

std::string profile_name;

}  // namespace frontend
