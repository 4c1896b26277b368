#pragma once
// The finding animation shared by the scene-wide search and the close-ups: the found picture
// glows and pulses where it lay, then flies into its list slot, shrinking and fading.
#include <string>

namespace level {

// The thumbnail slots of both lists are 48 by 48.
constexpr float list_slot_side = 48;

struct FoundFlight {
    float progress = 0;    // 0 at the find; past 255 the picture has landed
    float cx = 0, cy = 0;  // the picture's centre on the screen
    float sx = 1, sy = 1;  // its size factors
    bool whooshed = false;
};

// The factor that fits a picture of w by h into the 48 by 48 slot, never enlarging it.
float slot_fit(float w, float h);
// 255 while the picture pulses, then falling to 0 as it reaches its slot.
int flight_opacity(float progress);
// Moves, draws and advances one frame of t game seconds; `alpha` (0 to 1) dims the whole
// picture. True in the frame the picture lands.
bool fly_found_picture(FoundFlight& flight, const std::string& image, float slot_x, float slot_y,
                       double t, float alpha);

}  // namespace level
