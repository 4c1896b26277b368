#pragma once
// The guiding trail, the last phase of a scene: a lamp replaces the cursor, every point of
// the hidden path it passes lights up, and once the path is lit the scene ends in a flash
// of light and the game goes on to the diary.

namespace level {

// What the trail keeps between frames.
struct TrailState {
    bool lamp_near = false;     // the last light tick found a point under the lamp
    float volume = 0;           // share of the trail sound's volume, 0 to 100
    int voice = 0;              // the voice playing "magicalforce_2"
    bool sound_paused = false;  // stopped while the scene is frozen
    double light_tick_at = 0, count_tick_at = 0;  // engine clock, ms
    int percent = 0;                              // lit share shown under the lamp
    bool ending = false;                          // the whole path is lit and the scene is ending
    float end_timer = 0;                          // grows by 50 a second once the path is lit
    float end_flash = 0;                          // alpha of the final flash
};

extern TrailState trail;

// Empties the trail; every level start does.
void reset_trail();
// Every pixel of the scene's picture "trail" whose red byte is not 0 becomes a point.
void build_trail();
// The trail's frame in "trail" mode, drawn over the scene.
void trail_frame();

}  // namespace level
