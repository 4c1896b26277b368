#pragma once
#include <cstdint>

// The frame's time and input, written by the update callback and read everywhere.
namespace core {

extern std::uint8_t screen_state;

// Game seconds of this frame: real seconds, at most 0.1, times game_speed; 0 while the
// window is inactive and for the first update after an image set was loaded.
extern double frame_factor;
extern double frame_seconds;  // the same without game_speed; only the play time uses it
extern float game_speed;
extern bool skip_frame_time;
extern bool window_inactive;

extern int mouse_x;
extern int mouse_y;
extern bool clicked;  // a left press this frame; a handler that uses it clears it
extern bool mouse_held;

}  // namespace core
