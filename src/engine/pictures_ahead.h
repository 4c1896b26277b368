#pragma once
// Pictures decoded ahead: the files a coming screen will load are read and decoded on a worker
// thread while the frames before it are drawn, a share a frame so that none of them carries
// much of it, and made into textures on the main thread as they are done. The screen then
// takes the textures instead of decoding every picture in one long frame.
#include <string>
#include <vector>

namespace engine {

struct Texture;

// Forgets whatever was made ahead before, then starts on `paths`, in this order.
void pictures_ahead_start(std::vector<std::string> paths);
// The texture made ahead from `path`, the caller's from now on; nullptr when it is not ready
// or its file could not be read or decoded, which texture_load then does in the usual way
// (and logs why). The first take stops the decoding.
Texture* pictures_ahead_take(const std::string& path);
// Stops the decoding and frees whatever was not taken.
void pictures_ahead_discard();
// Pictures decoded or made ahead and not yet taken.
int pictures_ahead_held();

}  // namespace engine
