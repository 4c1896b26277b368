#pragma once
// Sounds decoded ahead: the effects the loading stage will load are decoded on a worker thread
// while the logos show, and sound_load takes them instead of decoding every effect in one long
// frame.
#include <string>
#include <vector>

namespace engine {

// Forgets whatever was decoded ahead before, then starts on `paths`, in this order.
void sounds_ahead_start(std::vector<std::string> paths);
// Stops the decoding and frees whatever was not taken.
void sounds_ahead_discard();

}  // namespace engine
