/*
 * Joins "scene" and the number without padding: 7 gives "scene7".
 */
#include "scenes.h"

namespace check {

std::string scene_name(int scene) {
    return "scene" + std::to_string(scene);
}

}  // namespace check
