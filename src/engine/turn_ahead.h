#pragma once
// Turned copies made ahead: a picture about to be drawn turned at a new angle (the next frame's
// sway of a picture on the desk) has its copy for the software screen made on a worker thread,
// and the frame that draws it takes the copy instead of turning the whole picture itself.

namespace engine {

struct Texture;

// Starts making the picture's turned copy at `angle` degrees, unless it is made or under way,
// or the renderer draws turned pictures itself.
void turn_ahead(const Texture* picture, float angle);

}  // namespace engine
