#pragma once
// The storm that ends the first chapter: a balloon drifts through a stormy sky with rain and
// lightning, is struck and falls trailing smoke, inside the ornamental frame. A click skips
// it once the balloon has moved far enough.

namespace app {

struct Storm {
    bool storm_started = false;  // the set-up has run; cleared to play the sequence afresh
    bool storm_skip = false;
    float shar_x = 280, shar_y = 0;  // the balloon's offset from its base point (160, 240)
    int strike_count = 0;
    float storm_zoom = 1;  // scale of the sky and the balloon
    float cloud_x = 800;
    // Engine clock of the latest emissions; they run on from one showing to the next.
    double rain_last = 0, flash_last = 0, smoke_last = 0;
    int flash_extra = 0;  // random extra wait before the next lightning, ms
};

extern Storm storm;

// Draws one frame; true from the frame in which the sequence has finished.
bool storm_frame();
void restart_storm();
// Hands the storm to the scene's ending.
void register_storm();

}  // namespace app
