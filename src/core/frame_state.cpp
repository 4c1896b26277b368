/*
 * Defines the shared frame time and input, with zero elapsed time and normal speed at first.
 */
#include "core/frame_state.h"

namespace core {

std::uint8_t screen_state = 0;
double frame_factor = 0;
double frame_seconds = 0;
float game_speed = 1.0f;
bool skip_frame_time = false;
bool window_inactive = false;
int mouse_x = 0;
int mouse_y = 0;
bool clicked = false;
bool mouse_held = false;

}  // namespace core
