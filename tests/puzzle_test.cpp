// The first chapter's puzzle as the player meets it: opening over the scene with its help,
// turning tiles, closing and coming back, solving or skipping, and the framed picture that
// follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/frame_state.h"
#include "core/scene_still.h"
#include "engine/headless.h"
#include "engine/input.h"
#include "gui/element_list.h"
#include "level/level.h"
#include "level/level_start.h"
#include "level/messages.h"
#include "puzzle_fixture.h"
#include "puzzles/puzzle_flow.h"
#include "puzzles/trans_puzzle.h"
#include "resources/loc_tables.h"
#include "scene_fixture.h"

namespace {

using puzzle_fixture::window;
using puzzles::trans;
using puzzles::TransCell;
using scene_fixture::click_at;
using scene_fixture::frames_now;
using scene_fixture::plays_of;
using scene_fixture::release;
using scene_fixture::SceneGame;

// The scene runs at ten frames a second. A window fades in at 256 a second: a little more
// than a second makes it opaque.
constexpr long frames_a_second = 10;
constexpr long fade_frames = 11;

// Tells when the fade is over. The show flag cannot, as it is already set while the window fades
// in.
bool puzzle_opaque() {
    return window("puz_q_trans").opacity == 255;
}

// Tiles are 128 pixels wide and the first centre is at 320, so the four columns cover x from 256
// to 767. Rows start at 192 in the same way and cover y from 128 to 639.
int centre_x(int column) {
    return 320 + 128 * column;
}
int centre_y(int row) {
    return 192 + 128 * row;
}

// Every tile upright and long at rest but the first, which lacks one quarter turn.
void one_turn_from_solved() {
    // turns counts quarter turns and shown is how far the tile is drawn. A sparkle of 10 marks a
    // burst as finished, so the resting tiles start no burst or sound of their own. One click then
    // takes the first tile from 3 to 4 and solves the board.
    for (TransCell& cell : trans.cells) {
        cell.turns = cell.shown = 4;
        cell.sparkle = 10;
    }
    trans.cells[0] = {3, 3, 0};
}

bool no_tile_upright() {
    return std::none_of(trans.cells.begin(), trans.cells.end(),
                        [](const TransCell& cell) { return cell.turns % 4 == 0; });
}

// One unit is a quarter turn, so half a degree is about 0.0056. 8.004 is 0.36 degrees off and
// passes, while 3.99 is 0.9 degrees off and fails. Both values count: a tile with 2 turns is not
// upright even when drawn at 4.
TEST(TransTiles, UprightIsAWholeTurnDrawnWithinHalfADegreeOfIt) {
    struct Case {
        int turns;
        float shown;
        bool upright;
    };
    const Case cases[] = {
        {0, 0, true},  {4, 4, true},     {8, 8.004f, true}, {4, 3.995f, true},  {4, 3.99f, false},
        {3, 3, false}, {4, 4.5f, false}, {2, 4, false},     {12, 11.5f, false},
    };
    for (const Case& c : cases) {
        const TransCell cell{c.turns, c.shown, 0};
        EXPECT_EQ(puzzles::trans_cell_upright(cell), c.upright)
            << c.turns << " turns drawn at " << c.shown;
    }
}

TEST(TransPuzzle, OpensWithItsHelpOverAFreshBoardAndKeepsTheBoardWhenClosed) {
    SceneGame game;
    // Besides the frame of the first opening, this holds the stage of the test: -1 while the
    // restarted level is awaited, -2 once the puzzle has been opened again.
    long opened_at = 0;
    std::array<TransCell, 16> board{};
    game.play([&](long frame) {
        // Lets go of the button pressed in the frame before, so a click is a press in one frame
        // and a release in the next.
        release();
        if (frame == 1) {
            puzzles::open_puzzle("q_trans");
            opened_at = frame;
        }
        if (frame == opened_at + fade_frames && opened_at > 0) {
            EXPECT_TRUE(puzzle_opaque());
            EXPECT_TRUE(core::scene_frozen);
            EXPECT_FALSE(window("wnd_game").show);
            EXPECT_TRUE(window("wnd_pskip").show);
            EXPECT_TRUE(window("wnd_imes").show);
            EXPECT_EQ(window("text_imes").caption, resources::loc_strings.Get("scene1_help_trans"));
            EXPECT_TRUE(no_tile_upright());
            // Kept from before the click on the help, to show that this click turns no tile. Index
            // 6 is row 1, column 2, as 1 * 4 + 2.
            board = trans.cells;
            click_at(centre_x(2), centre_y(1));
        }
        if (frame == opened_at + fade_frames + 1) {
            EXPECT_FALSE(window("wnd_imes").show) << "the click puts the help away";
            EXPECT_EQ(trans.cell(1, 2).turns, board[6].turns) << "and is not the board's";
            click_at(centre_x(2), centre_y(1));
        }
        if (frame == opened_at + fade_frames + 2) {
            EXPECT_EQ(trans.cell(1, 2).turns, board[6].turns + 1);
            // Taken again after the one valid turn, as the board that the clicks on the lines and
            // the closing must leave unchanged.
            board = trans.cells;
            // On the line between two tiles of a row, and between two rows.
            click_at(384, centre_y(0));
        }
        // 384 is 128 + 2 * 128, the edge between the second and third rows. The two frames since
        // the last click leave time for its release.
        if (frame == opened_at + fade_frames + 4) click_at(centre_x(3), 384);
        if (frame == opened_at + fade_frames + 6) {
            for (size_t i = 0; i < board.size(); ++i)
                EXPECT_EQ(trans.cells[i].turns, board[i].turns) << "tile " << i;
            puzzles::puzzle_close();
            EXPECT_FALSE(core::scene_frozen);
            EXPECT_TRUE(window("wnd_game").show);
        }
        // One fade after closing, the window must be gone. Only then is the puzzle opened again,
        // with no level start between, so the same board is expected.
        if (frame == opened_at + 2 * fade_frames + 6) {
            EXPECT_FALSE(window("puz_q_trans").visible);
            puzzles::open_puzzle("q_trans");
        }
        if (frame == opened_at + 3 * fade_frames + 6) {
            EXPECT_TRUE(puzzle_opaque());
            EXPECT_FALSE(window("wnd_imes").show) << "the help shows once a level start";
            for (size_t i = 0; i < board.size(); ++i)
                EXPECT_EQ(trans.cells[i].turns, board[i].turns) << "tile " << i;
            // Every tile is now at a whole turn. If the restarted level kept this board, the later
            // check that no tile is upright would fail.
            for (TransCell& cell : trans.cells)
                cell.turns = 8;
            puzzles::puzzle_close();
            level::start_level(-1);
            opened_at = -1;
        }
        // The level start shows a message first. It is confirmed once opaque, and the puzzle is
        // opened only when the scene runs again and the old puzzle window has disappeared.
        if (opened_at == -1 && window("wnd_mes").opacity == 255) level::message_ok();
        if (opened_at == -1 && !core::scene_frozen && !window("puz_q_trans").visible) {
            puzzles::open_puzzle("q_trans");
            opened_at = -2;
        }
        if (opened_at == -2 && puzzle_opaque()) {
            EXPECT_TRUE(window("wnd_imes").show);
            EXPECT_TRUE(no_tile_upright()) << "leaving the scene deals a new board";
            return false;
        }
        return frame < 1000;
    });
    // The frame limit can end the run at any stage, so this confirms that the second opening was
    // reached.
    EXPECT_EQ(opened_at, -2);
}

// The glow over the solved board, at the window's sixty frames a second, leaves the picture
// in its colours: most of the board is not washed out to white.
TEST(TransPuzzle, TheSolvedBoardGlowsWithoutWashingOutThePicture) {
    SceneGame game(1000.0 / 60);
    long solved_at = -1;
    // Starts at the worst value, so the test also fails if the run ends before the picture is
    // sampled.
    float washed_out = 1;
    game.play([&](long frame) {
        release();
        if (frame == 1) puzzles::open_puzzle("q_trans");
        // At sixty frames a second the fade takes about 60 frames, so the puzzle is opaque by now.
        // The help is hidden because it would take the click meant for the tile.
        if (frame == 80) {
            window("wnd_imes").show = false;
            one_turn_from_solved();
            click_at(centre_x(0), centre_y(0));
            solved_at = frame;
        }
        // 150 frames are 2.5 seconds, which puts the sample in the middle of the glow, with the
        // timer past 2000.
        if (solved_at > 0 && frame == solved_at + 150) {
            EXPECT_GT(trans.success_timer, 2000);
            int white = 0, all = 0;
            // Samples every fourth pixel each way over the 512 by 512 board, 128 * 128 = 16384 in
            // all. A pixel counts as white when even its darkest channel is at least 235.
            for (int y = 128; y < 640; y += 4) {
                for (int x = 256; x < 768; x += 4) {
                    const std::uint32_t p = engine::headless::pixel(x, y);
                    white += std::min({p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF}) >= 235;
                    ++all;
                }
            }
            washed_out = static_cast<float>(white) / static_cast<float>(all);
            return false;
        }
        return frame < 400;
    });
    // The dials' white faces are a sixth of the board.
    EXPECT_LT(washed_out, 0.25f);
}

TEST(TransPuzzle, SolvedAtTheLastWholeTurnItGlowsFiveSecondsThenShowsThePicture) {
    SceneGame game;
    long solved_frame = -1, completed_frame = -1, picture_at = -1;
    game.play([&](long frame) {
        release();
        if (frame == 1) puzzles::open_puzzle("q_trans");
        if (frame == 1 + fade_frames) {
            window("wnd_imes").show = false;
            one_turn_from_solved();
            click_at(centre_x(0), centre_y(0));
            solved_frame = frames_now();
        }
        if (frame == 2 + fade_frames) {
            EXPECT_GT(trans.success_timer, 0);
            EXPECT_FALSE(puzzles::trans_cell_upright(trans.cells[0]))
                << "solved while the tile is still turning";
            EXPECT_EQ(plays_of("sad", solved_frame), 1);
            EXPECT_EQ(plays_of("eff1", solved_frame), 1);
            // Aimed at a tile that stands at 4 turns. The next frame checks that it is still 4, so
            // the click had no effect.
            click_at(centre_x(1), centre_y(0));
        }
        if (frame == 3 + fade_frames) {
            EXPECT_EQ(trans.cells[1].turns, 4) << "a solved board takes no more clicks";
        }
        // The switch of mode to "ispy" is the sign that the puzzle is completed. The negative
        // completed_frame lets this block run only once.
        if (completed_frame < 0 && level::level.mode == "ispy") {
            // The frame that completed it has just run.
            completed_frame = frames_now() - 1;
            // Five seconds at ten frames each are 50 frames, with one frame allowed either way.
            EXPECT_NEAR(completed_frame - solved_frame, 5 * frames_a_second, 1);
            EXPECT_FALSE(window("puz_q_trans").show);
            EXPECT_FALSE(window("wnd_pskip").show);
            EXPECT_TRUE(window("demo_trans").show);
            EXPECT_FALSE(window("btn_cdemo").visible);
            EXPECT_EQ(scene_fixture::looping_plays_of("radio", completed_frame), 1);
            EXPECT_FALSE(level::level.quest_obj_exists("q_trans") &&
                         level::level.quest_objs[0].state != "nil");
            // Completing the puzzle must leave no search object named i_case0 and exactly one
            // named i_case.
            int renamed = 0;
            for (int i = 0; i < level::level.search_count; ++i) {
                EXPECT_NE(level::level.search_objs[static_cast<size_t>(i)].name, "i_case0");
                renamed += level::level.search_objs[static_cast<size_t>(i)].name == "i_case";
            }
            EXPECT_EQ(renamed, 1);
        }
        if (completed_frame > 0 && picture_at < 0 && window("btn_cdemo").visible) {
            picture_at = frames_now();
            EXPECT_GT(picture_at - completed_frame, frames_a_second) << "the button waits a second";
            // The continue button, as the player presses it.
            click_at(512, 702);
        }
        // Two frames on, the press and the release of the button have both been handled: the sound
        // has stopped, the picture is closed and the next message is up.
        if (picture_at > 0 && frames_now() == picture_at + 2) {
            EXPECT_EQ(scene_fixture::stops_of("radio", picture_at), 1);
            EXPECT_FALSE(window("demo_trans").show);
            EXPECT_TRUE(window("wnd_mes").show);
            EXPECT_EQ(window("text_mes").caption, resources::loc_strings.Get("scene1_ispy_start"));
            return false;
        }
        return frame < 1200;
    });
    // Every check after the glow hangs on this stage, so a run that never gets to it must fail
    // here.
    EXPECT_GT(picture_at, 0);
}

TEST(TransPuzzle, ASkipCompletesInTheFirstOpaqueFrameWithoutTheSolveSounds) {
    SceneGame game;
    long opened_at = -1;
    game.play([&](long frame) {
        if (frame == 1) {
            puzzles::open_puzzle("q_trans");
            opened_at = frames_now();
        }
        // The full skip button is pressed while the puzzle is still fading in.
        if (frame == 5) {
            level::level.skip_ready = true;
            level::level.skip_charge = 999;
        }
        if (frame > 5 && !puzzle_opaque() && window("puz_q_trans").show) {
            EXPECT_EQ(level::level.mode, "quest");
        }
        if (level::level.mode == "ispy") {
            // A skip goes straight to completion. The timer of the glow never starts and neither
            // solve sound plays, only "info" once.
            EXPECT_EQ(trans.success_timer, 0);
            EXPECT_EQ(plays_of("sad", opened_at), 0);
            EXPECT_EQ(plays_of("eff1", opened_at), 0);
            EXPECT_EQ(plays_of("info", opened_at), 1);
            EXPECT_TRUE(window("demo_trans").show);
            EXPECT_LE(frame, 1 + fade_frames);
            return false;
        }
        return frame < 400;
    });
    // Repeated outside the loop, because the checks above are passed over if the mode never
    // changes within 400 frames.
    EXPECT_EQ(level::level.mode, "ispy");
}

TEST(TransPuzzle, ATileAtRestUprightBurstsTenTimesWithOneSoundAndAgainAfterATurn) {
    SceneGame game;
    long upright_at = -1;
    game.play([&](long frame) {
        release();
        if (frame == 1) puzzles::open_puzzle("q_trans");
        if (frame == 1 + fade_frames) {
            window("wnd_imes").show = false;
            // Tiles at one turn are neither upright nor solved, so the single tile set to 4 is the
            // only one that can burst, and the board as a whole stays unsolved.
            for (TransCell& cell : trans.cells)
                cell.turns = cell.shown = 1;
            trans.cell(2, 1).turns = 4;
            trans.cell(2, 1).shown = 4;
            upright_at = frames_now();
        }
        // A second and a half: more than ten glow steps of 50 ms.
        if (frame == 16 + fade_frames) {
            EXPECT_EQ(trans.cell(2, 1).sparkle, 10);
            EXPECT_EQ(plays_of("eff1", upright_at), 1);
            EXPECT_EQ(trans.cell(0, 0).sparkle, 0);
            // Row 2, column 1 is the tile that burst. The click takes it from 4 to 5 turns, and
            // once it is no longer upright its count goes back to 0, ready for another burst.
            click_at(centre_x(1), centre_y(2));
        }
        if (frame == 18 + fade_frames) {
            EXPECT_EQ(trans.cell(2, 1).sparkle, 0);
            return false;
        }
        return frame < 400;
    });
}

}  // namespace
