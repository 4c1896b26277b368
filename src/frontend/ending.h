#pragma once
// The game's ending, played in the last chapter's picture window "demo_lazer" after its
// puzzle: a figure comes into view and walks, ten captions are clicked through, a short
// scene plays, then the title, the total play time and the credits; its continue button
// leads to the main menu. Each showing of the window starts it from the beginning.
#include <string>

namespace frontend {

struct EndingState {
    int step = 0;               // captions finished, 0 to 10; selects the phase
    float figure_scale = 0.7f;  // grows to 1
    float figure_reveal = 0;    // from the silhouette (0) to the picture (1)
    float walk_phase = 0;       // radians of the wobble; above 0 once the figure moves
    float walk_x = 0, walk_y = 0;
    bool arrived = false;    // the walk is over and the captions run
    float lift = 0;          // how far the two pieces have risen, up to 470
    float action_timer = 0;  // ms since the pieces finished rising
    float dn1_dx = 0, dn2_dx = 0;
    float dn1_fade = 0;  // the spin-out of the first piece, 0 to 1
    float me_rise = 0;   // up to 500
    float credits_fade = 0;
    float scroll = 0;  // how far the title and the credits have risen
    long long overall_seconds = 0;
    bool caption_leaving = false;
};

// The caption box's fade and timer run on from one showing to the next.
struct CaptionBox {
    float alpha = 0;  // 0 to 1
    float timer_ms = 0;
};

extern EndingState ending;
extern CaptionBox ending_caption_box;

// The per-frame handler of "demo_lazer".
void ending_frame();
// The click of its continue button "btn_cdemo10": back to the main menu.
void ending_continue();
// One caption in the box, fading in until it is clicked or its time runs out; true in the
// frame in which it has faded out again.
bool ending_caption(const std::string& text, float duration_ms);

}  // namespace frontend
