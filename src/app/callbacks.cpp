/*
 * Connects the game to the engine through four callbacks, of which the load one starts the sound,
 * sets the logical screen size, creates the particle systems and has the menus, level, puzzles and
 * storm register their handlers.
 */
#include "app/callbacks.h"

#include "app/frame_loop.h"
#include "app/storm.h"
#include "core/frame_state.h"
#include "core/paths.h"
#include "core/screen_sequence.h"
#include "effects/particle_systems.h"
#include "engine/app.h"
#include "engine/screen.h"
#include "engine/sound.h"
#include "frontend/diary.h"
#include "frontend/frontend_handlers.h"
#include "level/level_handlers.h"
#include "level/level_start.h"
#include "puzzles/puzzle_handlers.h"

namespace app {
namespace {

// Runs on the engine's load event, not at registration, so none of this set-up has happened when
// register_callbacks returns.
void load_callback() {
    engine::sound_init();
    engine::set_logical_size(core::screen_width, core::screen_height);
    effects::create_particle_systems();
    frontend::register_frontend_handlers();
    frontend::register_diary_handlers();
    level::register_level_handlers();
    puzzles::register_puzzle_handlers();
    register_storm();
}

// Closing the window during play keeps the profile and the scene; the menus save nothing.
void exit_callback() {
    if (core::screen_state == core::state_game) level::save_scene();
}

}  // namespace

void register_callbacks() {
    // Only function pointers are handed over here; the engine decides when each one runs.
    engine::register_callback(engine::EVENT_LOAD, load_callback);
    engine::register_update(update_callback);
    engine::register_callback(engine::EVENT_DRAW, draw_callback);
    engine::register_callback(engine::EVENT_EXIT, exit_callback);
}

}  // namespace app
