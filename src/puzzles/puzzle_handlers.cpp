/*
 * Ties the handler names of the puzzle windows and buttons to their functions and fills the hook
 * through which a scene opens a puzzle. The board frames go in through a wrapper that hides the
 * frame's click while the help note is shown; the help, close and picture handlers go in as they
 * are.
 */
#include "puzzles/puzzle_handlers.h"

#include "core/frame_state.h"
#include "gui/element_list.h"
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

namespace {

// The help note lies over the board: the click that puts it away is the note's, and while it
// is up the board takes no click at all.
template <void (*frame)()>
void board_under_the_note() {
    if (!gui::element_named("wnd_imes").show) return frame();
    const bool clicked = core::clicked;
    // The board still draws and animates under the note; only the click is kept from it.
    core::clicked = false;
    frame();
    // The click flag is shared by the whole frame, so it is put back for whatever handles input
    // after the board.
    core::clicked = clicked;
}

}  // namespace

void register_puzzle_handlers() {
    gui::register_handler("puzzle_help", puzzle_help);
    gui::register_handler("puzzle_close", puzzle_close);
    gui::register_handler("demo_frame", demo_frame);
    gui::register_handler("demo_continue", demo_continue);
    // The frame is a template argument, so each wrapper is a plain stateless function. A board
    // registered without it would also react to the click meant for the note.
    gui::register_handler("puzzle_frame_trans", board_under_the_note<trans_frame>);
    gui::register_handler("puzzle_frame_osafe", board_under_the_note<osafe_frame>);
    gui::register_handler("puzzle_frame_luk", board_under_the_note<luk_frame>);
    gui::register_handler("puzzle_frame_unlock", board_under_the_note<unlock_frame>);
    gui::register_handler("puzzle_frame_tent", board_under_the_note<tent_frame>);
    gui::register_handler("puzzle_frame_photo", board_under_the_note<photo_frame>);
    gui::register_handler("puzzle_frame_bottle2", board_under_the_note<bottle2_frame>);
    gui::register_handler("puzzle_frame_statue", board_under_the_note<statue_frame>);
    gui::register_handler("puzzle_frame_maze", board_under_the_note<maze_frame>);
    gui::register_handler("puzzle_frame_lazer", board_under_the_note<lazer_frame>);
    gui::register_handler("puzzle_frame_map2", board_under_the_note<map2_frame>);
    gui::register_handler("puzzle_frame_micro1", board_under_the_note<micro1_frame>);
    level::hooks.open_puzzle = open_puzzle;
}

}  // namespace puzzles
