// The menu screens' frame: the desk behind the main menu, the windows, the sparks above
// them, the fade-in from black and the screen frame.
#include <algorithm>
#include <cmath>

#include "app/cursor.h"
#include "app/screen_sequence.h"
#include "core/frame_state.h"
#include "core/screen_sequence.h"
#include "effects/particle_systems.h"
#include "gui/element_list.h"
#include "gui/handlers.h"
#include "puzzles/screen_frame.h"
#include "resources/draw_image.h"
#include "resources/geometry.h"

namespace app {

void process_overlay_particles() {
    effects::TParticleSystem& overlay = *effects::particle_systems[4];
    effects::set_frame_time(overlay, static_cast<float>(core::frame_factor));
    effects::process(overlay);
}

void run_menu_state() {
    gui::Handler::named("draw_menu_background")();
    gui::Handler::named("ensure_profile")();
    gui::draw_all_elements();
    process_overlay_particles();
    resources::StepTowards(core::menu_fade_alpha, 255,
                           static_cast<float>(200 * core::frame_factor));
    core::menu_fade_alpha = std::min(core::menu_fade_alpha, 255.0f);
    if (core::menu_fade_alpha < 255) resources::fill_screen(0x000000, 255 - core::menu_fade_alpha);
    fade_alpha = std::min(255.0f, fade_alpha + static_cast<float>(255 * core::frame_factor));
    puzzles::draw_screen_frame(static_cast<int>(std::nearbyint(fade_alpha)));
    draw_cursor();
}

}  // namespace app
