#include "puzzles/puzzle_handlers.h"

#include "gui/handlers.h"
#include "level/level_hooks.h"
#include "puzzles/luk_puzzle.h"
#include "puzzles/picture_scene.h"
#include "puzzles/puzzle_flow.h"
#include "puzzles/trans_puzzle.h"

namespace puzzles {

void register_puzzle_handlers() {
    gui::register_handler("puzzle_help", puzzle_help);
    gui::register_handler("puzzle_close", puzzle_close);
    gui::register_handler("demo_frame", demo_frame);
    gui::register_handler("demo_continue", demo_continue);
    gui::register_handler("puzzle_frame_trans", trans_frame);
    gui::register_handler("puzzle_frame_luk", luk_frame);
    level::hooks.open_puzzle = open_puzzle;
}

}  // namespace puzzles
