#pragma once
// The framed picture after a completed puzzle: the scene's own picture swaying on the desk
// under old-film streaks, and after a second the continue button with a flash.

namespace gui {
class ielement;
}

namespace puzzles {

struct PictureScene {
    float demo_timer = 0;  // ms of game time the picture has been on screen
    float demo_phase = 0;  // radians of the sway
};

extern PictureScene picture_scene;

// The per-frame handler of the picture windows.
void demo_frame();
// The picture window of the scene's puzzle when it lies opaque over the whole screen, as it
// does at full opacity (the ending's too): the scene and the puzzle beneath it do not show.
const gui::ielement* picture_covering_the_screen();
// The picture is about to show: its first frame's turned pictures are made ahead.
void picture_scene_ahead();
// The burst of sparks over the continue button as it appears.
void flash_over_button();

}  // namespace puzzles
