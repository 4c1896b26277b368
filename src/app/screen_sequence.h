#pragma once
// Values of the screen sequence: the logos' cross-fades and the states' own work.
namespace app {

extern float splash_timer;  // milliseconds in the current logo state
extern float fade_alpha;    // logo cross-fade; in the menus, the screen frame's opacity

void process_overlay_particles();

// The states' own work.
void run_start_state();
void run_logo_state();
void run_logo_fade_out();
void run_loading_stage();
void run_menu_state();

}  // namespace app
