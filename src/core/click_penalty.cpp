/*
 * Defines the penalty's counters, timers and flags, all initially zero or false.
 */
#include "core/click_penalty.h"

namespace core {

bool miss_sound_ok = false;
int miss_clicks = 0;
float since_click = 0;
bool click_lock = false;
float click_lock_timer = 0;
int lock_flash_alpha = 0;

}  // namespace core
