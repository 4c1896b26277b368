#pragma once
// Values of the screen sequence: the logos' cross-fades, the menu's fade-in from black and
// the time played with the active profile.
namespace app {

extern float splash_timer;     // milliseconds in the current logo state
extern float fade_alpha;       // logo cross-fade; in the menus, the screen frame's opacity
extern float menu_fade_alpha;  // the menus fade in from black while it rises to 255
extern double play_time;       // seconds played with the active profile

// A black (or other) rectangle over the whole screen, normal blending.
void fill_screen(unsigned rgb, float alpha);

void process_overlay_particles();

// The states' own work.
void run_start_state();
void run_logo_state();
void run_logo_fade_out();
void run_loading_stage();
void run_menu_state();

}  // namespace app
