// The safe's lock of the second chapter: discs that shove each other, glide into places and
// lock on their own, first on the board alone, then as the player meets it in the scene.
#include <gtest/gtest.h>

#include <cmath>

#include "core/frame_state.h"
#include "core/scene_still.h"
#include "effects/particle_systems.h"
#include "engine/headless.h"
#include "engine/input.h"
#include "gui/element_list.h"
#include "level/level.h"
#include "level/level_start.h"
#include "level/messages.h"
#include "puzzles/osafe_puzzle.h"
#include "puzzles/puzzle_flow.h"
#include "resources/loc_tables.h"
#include "scene_fixture.h"

namespace {

using puzzles::osafe;
using puzzles::OsafeInput;
using puzzles::OsafePiece;
using scene_fixture::plays_of;
using scene_fixture::SceneGame;

constexpr float tenth = 0.1f;

// The reference points into the global board, so assigning to it changes what the next
// move_osafe_pieces or lock_osafe_pieces works on.
OsafePiece& piece(int k) {
    return osafe.pieces[static_cast<size_t>(k)];
}

// Every disc at home; the test then moves the ones it is about.
void all_home() {
    // Both flags are cleared, so a disc put home stays unlocked until lock_osafe_pieces runs.
    for (int k = 0; k < puzzles::OsafePuzzle::count; ++k)
        piece(k) = {puzzles::osafe_place_x(k), puzzles::osafe_place_y(k), k + 1, false, false};
}

// Along the top and bottom edges, out of reach of the places and of each other.
void park(int k, int slot) {
    // Slot 7, for example, gives x = -254 + 127 * 2 = 0 and y = 254. Neighbours are 127 apart,
    // more than the 110 below which discs shove each other. Ids and flags are left alone.
    piece(k).piece_x = -254 + 127 * static_cast<float>(slot % 5);
    piece(k).piece_y = slot < 5 ? -254 : 254;
}

// A frame with the pointer at a screen point.
puzzles::OsafeMoves frame_at(float x, float y, bool clicked = false, bool held = false,
                             bool released = false, bool accepts = true) {
    // The pointer is in screen coordinates and the discs are relative to the board's centre at
    // (512, 384), so the tests write 512 + x and 384 + y.
    OsafeInput input;
    input.mouse_x = x;
    input.mouse_y = y;
    input.clicked = clicked;
    input.held = held;
    input.released = released;
    input.accepts = accepts;
    input.frame_factor = tenth;
    return puzzles::move_osafe_pieces(input);
}
puzzles::OsafeMoves still_frame() {
    return frame_at(0, 0);
}

class OsafeBoard : public ::testing::Test {
protected:
    // The board is global, so each test deals it anew instead of inheriting discs moved by
    // another.
    void SetUp() override {
        effects::create_particle_systems();
        puzzles::deal_osafe_board();
    }
};

TEST_F(OsafeBoard, StartsFixedWithTheMiddleDiscAtHomeAndNothingShoved) {
    // A frame passes before the comparison so that a shove would show. The closest dealt discs, 2
    // and 5, are 126 apart, beyond the 110 limit.
    still_frame();
    const float expected[9][2] = {{128, 240},  {-254, -254}, {-254, 240}, {0, 240}, {0, 0},
                                  {-128, 240}, {0, -254},    {254, 0},    {-254, 0}};
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(piece(k).id, k + 1);
        EXPECT_FLOAT_EQ(piece(k).piece_x, expected[k][0]) << "disc " << k;
        EXPECT_FLOAT_EQ(piece(k).piece_y, expected[k][1]) << "disc " << k;
    }
    // The call locks the discs resting on their own places and reports whether the whole board is
    // home, so it must come before the flags are read.
    EXPECT_FALSE(puzzles::lock_osafe_pieces());
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(piece(k).locked, k == 4) << "disc " << k;
}

TEST_F(OsafeBoard, OverlappingDiscsPartTheMovedOneTheWholeOverlapTheOtherAQuarter) {
    for (int k = 0; k < 9; ++k)
        park(k, k);
    // 60 apart, far from every place: 50 too close.
    piece(0).piece_x = 64, piece(0).piece_y = 64;
    piece(1).piece_x = 124, piece(1).piece_y = 64;
    still_frame();
    // The overlap is 110 - 60 = 50. Disc 0 backs off by all of it, 64 - 50 = 14, and disc 1 by a
    // quarter, 124 + 12.5 = 136.5.
    EXPECT_FLOAT_EQ(piece(0).piece_x, 14);
    EXPECT_FLOAT_EQ(piece(1).piece_x, 136.5f);
    EXPECT_FLOAT_EQ(piece(0).piece_y, 64);
    EXPECT_FLOAT_EQ(piece(1).piece_y, 64);
}

TEST_F(OsafeBoard, ALockedDiscIsNeverMovedAndPushesAFreeOneOutOfIt) {
    for (int k = 0; k < 9; ++k)
        park(k, k);
    piece(4).piece_x = piece(4).piece_y = 0;
    piece(4).locked = true;
    // Both orders of the pair: the free disc before and after the locked one.
    piece(0).piece_x = 60, piece(0).piece_y = 0;
    piece(8).piece_x = -60, piece(8).piece_y = 0;
    still_frame();
    EXPECT_FLOAT_EQ(piece(4).piece_x, 0);
    EXPECT_FLOAT_EQ(piece(4).piece_y, 0);
    // Against a locked disc the free one takes the whole overlap of 50, from 60 to 110 and from
    // -60 to -110.
    EXPECT_FLOAT_EQ(piece(0).piece_x, 110);
    EXPECT_FLOAT_EQ(piece(8).piece_x, -110);
    // Nor is it taken up.
    frame_at(512, 384, true, true);
    EXPECT_FALSE(piece(4).dragging);
}

TEST_F(OsafeBoard, ADiscLetGoNearAPlaceGlidesInAndLocksOnlyOnItsOwn) {
    all_home();
    // Disc 0 near its own place, disc 1 beside disc 0's neighbour place moved away.
    piece(0).piece_x = -110, piece(0).piece_y = -118;
    // Disc 2 has to leave its place at (128, -128), or disc 1 could not settle there.
    piece(2).piece_x = 0, piece(2).piece_y = 254;
    piece(1).piece_x = 128 - 20, piece(1).piece_y = -128 + 10;  // on disc 2's place
    // A hundred frames let the glides come to rest; the rounding below forgives a remaining
    // fraction.
    for (int i = 0; i < 100; ++i)
        still_frame();
    EXPECT_FALSE(puzzles::lock_osafe_pieces());
    EXPECT_TRUE(piece(0).locked);
    EXPECT_EQ(std::lround(piece(1).piece_x), 128);
    EXPECT_EQ(std::lround(piece(1).piece_y), -128);
    EXPECT_FALSE(piece(1).locked) << "at rest on another disc's place";
    // It can be taken up again from there and carried to its own place.
    frame_at(512 + 128, 384 - 128, true, true);
    EXPECT_TRUE(piece(1).dragging);
    // No button is reported here, yet the disc follows the pointer: it stays in the hand until a
    // release arrives. It is let go 5 beside its own place, close enough to glide in.
    frame_at(512 + 5, 384 - 128);
    frame_at(512 + 5, 384 - 128, false, false, true);
    EXPECT_FALSE(piece(1).dragging);
    // Disc 2 returns once disc 1 has gone: at about x 5 that one is 123 away, so neither is
    // shoved.
    piece(2).piece_x = 128, piece(2).piece_y = -128;
    for (int i = 0; i < 100; ++i)
        still_frame();
    EXPECT_TRUE(puzzles::lock_osafe_pieces()) << "every disc at home";
}

TEST_F(OsafeBoard, AClickTakesUpOneDiscTheLowestOfThoseUnderThePointer) {
    all_home();
    // Discs 6 and 7 both within the grip of the pointer, just too far apart to shove.
    piece(8).piece_x = 254, piece(8).piece_y = -254;
    // The two are 80 apart on each axis, about 113 in a straight line and so just over 110.
    piece(6).piece_x = 24, piece(6).piece_y = 152;
    piece(7).piece_x = 104, piece(7).piece_y = 232;
    // The pointer is 40 from both discs on each axis. That is about 57 in a straight line, so the
    // grip's limit of 48 applies to each axis separately.
    const puzzles::OsafeMoves moves = frame_at(512 + 64, 384 + 192, true, true);
    EXPECT_TRUE(moves.picked_up);
    EXPECT_TRUE(piece(6).dragging);
    EXPECT_FALSE(piece(7).dragging);
}

TEST_F(OsafeBoard, AClickTakesNothingUpOutsideTheGripWhileFadingOrWithoutTheButtonHeld) {
    for (int k = 0; k < 9; ++k)
        park(k, k);
    piece(0).piece_x = 64, piece(0).piece_y = 64;
    // dx is the pointer's distance to the right of disc 0's centre.
    struct Case {
        float dx;
        bool held, accepts;
        const char* what;
    };
    const Case cases[] = {
        {48, true, true, "on the edge of the grip"},
        {0, false, true, "a press let go in the same frame"},
        {0, true, false, "while the window fades or the safe is open"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(frame_at(512 + 64 + c.dx, 384 + 64, true, c.held, false, c.accepts).picked_up)
            << c.what;
        EXPECT_FALSE(piece(0).dragging) << c.what;
    }
    // 47 is inside the grip where 48 was not. It also proves that the disc could be taken up all
    // along, so the refusals came from the cases themselves.
    EXPECT_TRUE(frame_at(512 + 64 + 47, 384 + 64, true, true).picked_up);
}

TEST_F(OsafeBoard, ADiscInTheHandFollowsThePointerNoFurtherThanTheBoundsAndIsLetGoInAFade) {
    for (int k = 0; k < 9; ++k)
        park(k, k);
    piece(0).piece_x = 64, piece(0).piece_y = 64;
    frame_at(512 + 70, 384 + 70, true, true);
    ASSERT_TRUE(piece(0).dragging);
    // The disc keeps the offset of 6 at which it was gripped: x would be 488 - 6 = 482 and is cut
    // to 254, while y stays 70 - 6 = 64.
    frame_at(1000, 384 + 70);
    EXPECT_FLOAT_EQ(piece(0).piece_x, 254);
    EXPECT_FLOAT_EQ(piece(0).piece_y, 64);
    EXPECT_TRUE(frame_at(1000, 384 + 70, false, true, false, false).dropped);
    EXPECT_FALSE(piece(0).dragging);
    // Were the disc still in the hand, this move to the centre would pull it along.
    frame_at(512, 384);
    EXPECT_FLOAT_EQ(piece(0).piece_x, 254) << "the board stays as it is";
}

gui::ielement& window(const char* name) {
    return gui::element_named(name);
}
bool puzzle_opaque() {
    return window("puz_q_osafe").opacity == 255;
}
long now() {
    return engine::headless::frames_run();
}

// The callback runs once a frame, and `step` records how far the story has come: opened, closed,
// reopened, level restarted, opened again. Each stage waits for a window state instead of a fixed
// frame number, so the length of the fades does not matter.
TEST(OsafePuzzle, OpensWithItsHelpKeepsTheBoardWhenClosedAndDealsAfreshAfterALevelStart) {
    SceneGame game(100, 2);
    long step = 0;
    long opened_at = 0;
    game.play([&](long frame) {
        // Releasing first in every callback makes the press of frame 3 last until the next one.
        engine::headless::mouse_release(engine::MOUSE_LEFT);
        if (frame == 1) {
            puzzles::open_puzzle("q_osafe");
            opened_at = frame;
        }
        // Pressed on the first disc while the window fades in: it stays where it lies.
        if (frame == 3) {
            engine::headless::mouse_move(512 + 128, 384 + 240);
            engine::headless::mouse_press(engine::MOUSE_LEFT);
        }
        if (frame == 4) {
            EXPECT_FALSE(puzzle_opaque());
            EXPECT_FALSE(piece(0).dragging);
        }
        if (step == 0 && frame > opened_at && puzzle_opaque()) {
            EXPECT_TRUE(window("wnd_imes").show);
            EXPECT_EQ(window("text_imes").caption, resources::loc_strings.Get("scene2_help_osafe"));
            EXPECT_TRUE(piece(4).locked);
            // No dealt disc lies at x 160, so this position tells a kept board from a new deal.
            piece(0).piece_x = 160, piece(0).piece_y = -160;
            window("wnd_imes").show = false;
            puzzles::puzzle_close();
            step = 1;
        }
        // Reopening waits until the window has gone; otherwise its old opacity could satisfy the
        // next stage at once.
        if (step == 1 && !window("puz_q_osafe").visible) {
            puzzles::open_puzzle("q_osafe");
            step = 2;
        }
        if (step == 2 && puzzle_opaque()) {
            EXPECT_FALSE(window("wnd_imes").show) << "the help shows once a level start";
            EXPECT_FLOAT_EQ(piece(0).piece_x, 160);
            puzzles::puzzle_close();
            level::start_level(-1);
            step = 3;
        }
        // The level start brings up a message that has to be dismissed, and the puzzle is opened
        // only after the scene is no longer frozen.
        if (step == 3 && window("wnd_mes").opacity == 255) level::message_ok();
        if (step == 3 && !core::scene_frozen && !window("puz_q_osafe").visible) {
            puzzles::open_puzzle("q_osafe");
            step = 4;
        }
        if (step == 4 && puzzle_opaque()) {
            EXPECT_FLOAT_EQ(piece(0).piece_x, 128) << "leaving the scene deals a new board";
            return false;
        }
        // The limit ends a run that hangs; a stall before the last opening then fails the check on
        // `step`.
        return frame < 1000;
    });
    EXPECT_EQ(step, 4);
}

TEST(OsafePuzzle, AllDiscsHomeOpensTheSafeAfterTwoSecondsWithItsSoundAndPicture) {
    SceneGame game(100, 2);
    long solved_at = -1;
    game.play([&](long frame) {
        if (frame == 1) puzzles::open_puzzle("q_osafe");
        // The discs are put home once, after the fade-in, and solved_at becomes the start for both
        // the delay and the sound counts.
        if (solved_at < 0 && puzzle_opaque()) {
            window("wnd_imes").show = false;
            all_home();
            solved_at = now();
        }
        if (level::level.mode == "ispy") {
            // Two seconds are 20 frames here; with the tolerance, a difference of 20 to 22 between
            // the counters passes.
            EXPECT_NEAR(now() - 1 - solved_at, 20, 1);
            EXPECT_EQ(plays_of("eff1", solved_at), 1);
            EXPECT_EQ(plays_of("sad", solved_at), 1);
            EXPECT_TRUE(window("demo_osafe").show);
            EXPECT_FALSE(window("puz_q_osafe").show);
            return false;
        }
        return frame < 400;
    });
    // The checks in the callback run only if the mode changes, so this one catches a run that
    // reached the frame limit unsolved.
    EXPECT_EQ(level::level.mode, "ispy");
}

TEST(OsafePuzzle, ASkipCompletesInTheFirstOpaqueFrameWithoutTheSolveSound) {
    SceneGame game(100, 2);
    long opened_at = -1;
    game.play([&](long frame) {
        if (frame == 1) {
            puzzles::open_puzzle("q_osafe");
            opened_at = now();
            level::level.skip_ready = true;
            level::level.skip_charge = 999;
        }
        // The skip is fully charged from the first frame, yet the mode must remain "quest" until
        // the window is opaque.
        if (frame > 1 && !puzzle_opaque() && window("puz_q_osafe").show) {
            EXPECT_EQ(level::level.mode, "quest");
        }
        if (level::level.mode == "ispy") {
            // Solving by hand plays "eff1", so its absence tells the skip's path from an ordinary
            // solution.
            EXPECT_EQ(plays_of("eff1", opened_at), 0);
            EXPECT_EQ(plays_of("info", opened_at), 1);
            return false;
        }
        return frame < 400;
    });
    EXPECT_EQ(level::level.mode, "ispy");
}

}  // namespace
