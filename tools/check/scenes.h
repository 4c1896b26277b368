#pragma once
#include <string>

#include "resources/loc_tables.h"

namespace check {

constexpr int kSceneCount = resources::scene_count;
using resources::scene_number;

// "scene" and the number: the scene's level file, picture folder and text keys.
std::string scene_name(int scene);

}  // namespace check
