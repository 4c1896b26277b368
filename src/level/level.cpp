#include "level/level.h"

namespace level {

tlevel level;
std::string current_scene;

}  // namespace level
