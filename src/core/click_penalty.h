#pragma once
// Rapid-click penalty: three misses, each within 300 ms of the last, lock the scene's clicks
// for three seconds with a red flash. The frame loop runs it; the searches count the misses.
namespace core {

extern bool miss_sound_ok;
extern int miss_clicks;
extern float since_click;  // milliseconds
extern bool click_lock;
extern float click_lock_timer;  // milliseconds
extern int lock_flash_alpha;    // 0 to 255

}  // namespace core
