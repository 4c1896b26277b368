#pragma once
// The particle effects of two scene objects, run while the object is in the scene: the drops
// under the hatch of the third scene and the statue's spray in the eighth.
namespace level {

void luk_drops();
// (x, y): where the spray leaves the statue.
void statue_spray(float x, float y);

}  // namespace level
