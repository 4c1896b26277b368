#pragma once

namespace app {

// Rapid-click penalty: three misses, each within 300 ms of the last, lock the scene's clicks
// for three seconds with a red flash.
extern bool miss_sound_ok;
extern int miss_clicks;
extern float since_click;  // milliseconds
extern bool click_lock;
extern float click_lock_timer;  // milliseconds
extern int lock_flash_alpha;    // 0 to 255
extern bool drain_shown;        // the warning note has been shown to this profile

// The in-game frame: the scene and its mode, the still, the windows, the penalty, the
// overlay sparks, the screen frame and the cursor.
void run_game_state();

}  // namespace app
