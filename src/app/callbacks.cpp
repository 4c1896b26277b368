#include "app/callbacks.h"

#include "app/frame_loop.h"
#include "app/paths.h"
#include "effects/particle_systems.h"
#include "engine/app.h"
#include "engine/screen.h"
#include "engine/sound.h"
#include "frontend/frontend_handlers.h"

namespace app {
namespace {

void load_callback() {
    engine::sound_init();
    engine::set_logical_size(screen_width, screen_height);
    effects::create_particle_systems();
    frontend::register_frontend_handlers();
}

void exit_callback() {
    // Leaving during play saves the profile and the scene once levels exist; the menus
    // save nothing.
}

}  // namespace

void register_callbacks() {
    engine::register_callback(engine::EVENT_LOAD, load_callback);
    engine::register_update(update_callback);
    engine::register_callback(engine::EVENT_DRAW, draw_callback);
    engine::register_callback(engine::EVENT_EXIT, exit_callback);
}

}  // namespace app
