#include "puzzles/puzzle_handlers.h"

#include "gui/handlers.h"
#include "level/level_hooks.h"
#include "puzzles/bottle2_puzzle.h"
#include "puzzles/lazer_puzzle.h"
#include "puzzles/luk_puzzle.h"
#include "puzzles/map2_puzzle.h"
#include "puzzles/maze_puzzle.h"
#include "puzzles/micro1_puzzle.h"
#include "puzzles/osafe_puzzle.h"
#include "puzzles/photo_puzzle.h"
#include "puzzles/picture_scene.h"
#include "puzzles/puzzle_flow.h"
#include "puzzles/statue_puzzle.h"
#include "puzzles/tent_puzzle.h"
#include "puzzles/trans_puzzle.h"
#include "puzzles/unlock_puzzle.h"

namespace puzzles {

void register_puzzle_handlers() {
    gui::register_handler("puzzle_help", puzzle_help);
    gui::register_handler("puzzle_close", puzzle_close);
    gui::register_handler("demo_frame", demo_frame);
    gui::register_handler("demo_continue", demo_continue);
    gui::register_handler("puzzle_frame_trans", trans_frame);
    gui::register_handler("puzzle_frame_osafe", osafe_frame);
    gui::register_handler("puzzle_frame_luk", luk_frame);
    gui::register_handler("puzzle_frame_unlock", unlock_frame);
    gui::register_handler("puzzle_frame_tent", tent_frame);
    gui::register_handler("puzzle_frame_photo", photo_frame);
    gui::register_handler("puzzle_frame_bottle2", bottle2_frame);
    gui::register_handler("puzzle_frame_statue", statue_frame);
    gui::register_handler("puzzle_frame_maze", maze_frame);
    gui::register_handler("puzzle_frame_lazer", lazer_frame);
    gui::register_handler("puzzle_frame_map2", map2_frame);
    gui::register_handler("puzzle_frame_micro1", micro1_frame);
    level::hooks.open_puzzle = open_puzzle;
}

}  // namespace puzzles
