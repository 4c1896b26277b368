#pragma once
// The framed picture after a completed puzzle: the scene's own picture swaying on the desk
// under old-film streaks, and after a second the continue button with a flash.

namespace puzzles {

struct PictureScene {
    float timer_ms = 0;  // game time the picture has been fully or partly on screen
    float phase = 0;     // radians of the sway
};

extern PictureScene picture_scene;

// The per-frame handler of the picture windows.
void demo_frame();

}  // namespace puzzles
