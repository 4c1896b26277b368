#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace check {

constexpr int kSceneCount = 12;

// The scene that a chapter list text or the digits of a scene's name stand for, when they
// are exactly the decimal 1 to 12 that the game appends to "scene".
std::optional<int> scene_number(std::string_view digits);
// "scene" and the number: the scene's level file, picture folder and text keys.
std::string scene_name(int scene);

}  // namespace check
