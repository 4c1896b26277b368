#include "scenes.h"

namespace check {

std::optional<int> scene_number(std::string_view digits) {
    for (int scene = 1; scene <= kSceneCount; ++scene)
        if (digits == std::to_string(scene)) return scene;
    return std::nullopt;
}

std::string scene_name(int scene) {
    return "scene" + std::to_string(scene);
}

}  // namespace check
