#pragma once
// The end of a scene once its trail is lit: the flash of light, the next chapter reached,
// and the way on: the diary, the storm of the first chapter, or the last scene's own ending.
#include <string_view>

namespace level {

// The game's last scene: it plays the game's ending instead of opening the diary, and no
// search follows its puzzle.
bool is_last_scene(std::string_view scene);

// One frame of the ending; t is the frame's game seconds.
void end_scene(double t);

}  // namespace level
