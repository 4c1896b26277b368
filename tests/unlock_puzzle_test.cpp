// The fourth chapter's seal as the player meets it: the arrows' halves and the dials each
// turns, the second's wait between presses, the win at rest, the skip and the board kept
// when the puzzle is closed.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/headless.h"
#include "engine/input.h"
#include "gui/element_list.h"
#include "level/level.h"
#include "puzzle_fixture.h"
#include "puzzles/puzzle_flow.h"
#include "puzzles/unlock_puzzle.h"
#include "scene_fixture.h"

namespace {

using puzzle_fixture::window;
using puzzles::unlock;
using scene_fixture::click_at;
using scene_fixture::frames_now;
using scene_fixture::plays_of;
using scene_fixture::release;
using scene_fixture::SceneGame;
using Angles = std::array<float, 4>;

// The scene runs at ten frames a second; the window is opaque a little after a second.
constexpr long fade_frames = 11;
// The wait after a press is a second; a little more lets the next press through.
constexpr long press_gap = 11;
constexpr int chapter = 4;

// Opacity 255 means the fade-in is over. The tests take the first frame where this holds as the
// one from which the board accepts presses.
bool puzzle_opaque() {
    return window("puz_q_unlock").opacity == 255;
}

// A press on the upper or the lower half of an arrow, by its place on the board.
struct Press {
    int x, y;
    Angles turn;  // what it adds to dials 0 to 3
};
// Centres of the four arrows. Adding or taking 32 from y lands midway between the centre line and
// the edge of the half, which lies 64 away.
constexpr int left = 312, right = 712, top = 256, bottom = 512;
// Upper and lower halves alternate, so even indexes are upper halves, and the two entries of a
// pair turn the same dials by opposite amounts. Other tests pick moves by index, so the order
// matters.
const Press presses[] = {
    {right, top - 32, {45, 45, 45, 45}},   {right, top + 32, {-45, -45, -45, -45}},
    {left, top - 32, {0, -45, -45, -45}},  {left, top + 32, {0, 45, 45, 45}},
    {right, bottom - 32, {0, 0, 45, 0}},   {right, bottom + 32, {0, 0, -45, 0}},
    {left, bottom - 32, {-45, 0, 0, -45}}, {left, bottom + 32, {45, 0, 0, 45}},
};

TEST(UnlockArrows, AHalfIsHitStrictlyInsideItsSquareAndTheCentreLineHitsNeither) {
    struct Case {
        float x, y;
        bool hit;
        bool upper;
    };
    // The reach is 64 pixels each way and the edge is outside: around x 712, 648 and 776 miss
    // while 649 and 775 hit. The centre line y 256 belongs to neither half, though 255 and 257
    // both hit.
    const Case cases[] = {
        {712, 256, false, false}, {712, 255, true, true},   {712, 257, true, false},
        {648, 230, false, false}, {649, 230, true, true},   {775, 300, true, false},
        {776, 300, false, false}, {312, 192, false, false}, {312, 193, true, true},
        {312, 575, true, false},  {312, 576, false, false}, {512, 384, false, false},
    };
    for (const Case& c : cases) {
        const puzzles::UnlockMove* move = puzzles::unlock_move_at(c.x, c.y);
        EXPECT_EQ(move != nullptr, c.hit) << c.x << ", " << c.y;
        if (move && c.hit) EXPECT_EQ(move->upper, c.upper) << c.x << ", " << c.y;
    }
}

TEST(UnlockDials, OpenByTheRemainderOfTheirShownAnglesAtRest) {
    struct Case {
        Angles shown;
        bool open;
    };
    // The marks are 225, 315, 135 and 45 after whole turns are removed: 585 - 360 = 225, and -675
    // + 720 = 45. An angle 0.4 degrees off still counts, one 0.6 off does not. The start position
    // and a single wrong dial stay shut.
    const Case cases[] = {
        {{225, 315, 135, 45}, true},
        {{-135, -45, -225, -315}, true},
        // Never wrapped: many turns later the remainder still tells.
        {{585, 1035, 495, -675}, true},
        {{224.6f, 315.4f, 135, 45}, true},
        {{224.4f, 315, 135, 45}, false},
        {{270, 90, 90, 90}, false},
        {{225, 315, 135, 90}, false},
        {{45, 135, 315, 225}, false},
    };
    for (const Case& c : cases) {
        unlock.dial_shown = c.shown;
        EXPECT_EQ(puzzles::unlock_solved(), c.open)
            << c.shown[0] << " " << c.shown[1] << " " << c.shown[2] << " " << c.shown[3];
    }
}

TEST(UnlockPuzzle, EachHalfTurnsItsGroupOfDialsOneWayOnceTheWaitIsOver) {
    SceneGame game(100, chapter);
    long opened_at = -1;
    size_t pressed = 0;
    Angles before{};
    game.play([&](long frame) {
        // Ends the click of the frame before, so each press is held for one frame.
        release();
        if (frame == 1) puzzles::open_puzzle("q_unlock");
        if (opened_at < 0 && puzzle_opaque()) {
            opened_at = frame;
            EXPECT_EQ(unlock.dial_target, (Angles{270, 90, 90, 90}));
            window("wnd_imes").show = false;
        }
        // Gives up after 100 frames if the window never turns opaque; the check on the number of
        // presses then fails.
        if (opened_at < 0) return frame < 100;
        const long since = frame - opened_at;
        // Presses fall on frames 0, 11, 22 and so on up to 77 after opening, each just past the
        // one-second wait.
        if (since % press_gap == 0 && pressed < std::size(presses)) {
            // The previous press is judged here, before its starting angles are overwritten.
            // Targets are compared, not shown angles, so the dials may still be turning.
            if (pressed > 0) {
                const Press& last = presses[pressed - 1];
                for (size_t dial = 0; dial < 4; ++dial)
                    EXPECT_EQ(unlock.dial_target[dial], before[dial] + last.turn[dial])
                        << "press " << pressed - 1 << ", dial " << dial;
            }
            before = unlock.dial_target;
            click_at(presses[pressed].x, presses[pressed].y);
            ++pressed;
        }
        // The eighth press has no later press to judge it, so the run goes on for twelve more
        // frames and the check follows the loop.
        return since < press_gap * static_cast<long>(std::size(presses)) + 1;
    });
    // Stops the test here if presses are missing, since the comparison below assumes the last one
    // was made.
    ASSERT_EQ(pressed, std::size(presses));
    const Press& last = presses[std::size(presses) - 1];
    for (size_t dial = 0; dial < 4; ++dial)
        EXPECT_EQ(unlock.dial_target[dial], before[dial] + last.turn[dial]) << "dial " << dial;
    EXPECT_EQ(plays_of("smove"), static_cast<int>(std::size(presses)));
}

TEST(UnlockPuzzle, APressWithinASecondOfTheLastIsLostAndAnyPressRestartsTheWait) {
    SceneGame game(100, chapter);
    long opened_at = -1;
    Angles board{};
    game.play([&](long frame) {
        release();
        // The untouched starting angles at the first opaque frame show that the press at frame 4
        // was dropped.
        if (frame == 1) puzzles::open_puzzle("q_unlock");
        // While the window fades in the board takes no press.
        if (frame == 4) click_at(right, top - 32);
        if (opened_at < 0 && puzzle_opaque()) {
            opened_at = frame;
            EXPECT_EQ(unlock.dial_target, (Angles{270, 90, 90, 90}));
            window("wnd_imes").show = false;
            click_at(right, bottom - 32);
        }
        if (opened_at < 0) return frame < 100;
        // Frames since opening, ten to the second. The press at 0 counts, the one at 5 is lost,
        // the click at 11 restarts the wait, the one at 18 is lost and the one at 23 counts.
        const long since = frame - opened_at;
        if (since == 1) {
            // Dial 2 starts at 90, and one press on the upper half of the lower right arrow adds
            // 45.
            EXPECT_EQ(unlock.dial_target[2], 135);
            EXPECT_LT(unlock.turn_speed, 1) << "the dials stop a moment";
            board = unlock.dial_target;
        }
        if (since == 5) click_at(right, bottom - 32);
        // Beside the arrows: nothing turns, but the wait starts again.
        if (since == 11) click_at(512, 384);
        if (since == 12) EXPECT_LT(unlock.turn_speed, 1);
        // Seven frames after the click at 11 this is still inside the wait. A lost press does not
        // restart the wait, or the press at 23, only five frames later, would be lost as well.
        if (since == 18) click_at(right, bottom - 32);
        if (since == 21) EXPECT_EQ(unlock.dial_target, board);
        if (since == 23) click_at(right, bottom - 32);
        if (since == 24) {
            EXPECT_EQ(unlock.dial_target[2], board[2] + 45) << "a second after the last press";
            // Only the presses at 0 and 23 turned a dial; the lost ones and the click beside the
            // arrows made no sound.
            EXPECT_EQ(plays_of("smove"), 2);
            board = unlock.dial_target;
            puzzles::puzzle_close();
        }
        // Twice the fade time leaves room for the window to disappear before it is opened again.
        if (since == 24 + 2 * fade_frames) {
            EXPECT_FALSE(window("puz_q_unlock").visible);
            puzzles::open_puzzle("q_unlock");
        }
        // Strictly later than the reopening frame, so the board is read only once the window has
        // faded in again.
        if (since > 24 + 2 * fade_frames && puzzle_opaque()) {
            EXPECT_EQ(unlock.dial_target, board) << "reopened on the board it was closed on";
            EXPECT_FALSE(window("wnd_imes").show) << "the help shows once a level start";
            return false;
        }
        return since < 200;
    });
    EXPECT_GT(opened_at, 0);
}

TEST(UnlockPuzzle, SolvedOnceTheDialsRestAtTheirMarksItWaitsFiveSecondsForThePicture) {
    SceneGame game(100, chapter);
    // From the start: three times all four back, four times the third on, twice the first
    // and the fourth on.
    const std::array<int, 9> solution = {1, 1, 1, 4, 4, 4, 4, 7, 7};
    long opened_at = -1, last_press = -1, solved_at = -1;
    size_t pressed = 0;
    game.play([&](long frame) {
        release();
        if (frame == 1) puzzles::open_puzzle("q_unlock");
        if (opened_at < 0 && puzzle_opaque()) {
            opened_at = frame;
            window("wnd_imes").show = false;
        }
        if (opened_at < 0) return frame < 100;
        if ((frame - opened_at) % press_gap == 0 && pressed < solution.size()) {
            // Checked before each press, so no shorter part of the sequence may open the seal.
            EXPECT_FALSE(puzzles::unlock_solved());
            const Press& press = presses[solution[pressed++]];
            click_at(press.x, press.y);
            last_press = frames_now();
        }
        // Two frames after the last press the targets are already right, but the shown angles are
        // still on their way, and the win goes by those.
        if (pressed == solution.size() && frames_now() == last_press + 2) {
            EXPECT_EQ(unlock.success_timer, 0) << "not solved while the dials still turn";
        }
        // The timer leaving zero marks the solve. Both sounds must have started by that same
        // frame.
        if (solved_at < 0 && unlock.success_timer > 0) {
            solved_at = frames_now();
            EXPECT_EQ(plays_of("sad"), 1);
            EXPECT_EQ(plays_of("haunted"), 1);
        }
        if (level::level.mode == "ispy") {
            // Five seconds are about 50 frames at this rate; the margin of two absorbs where the
            // steps fall.
            EXPECT_NEAR(frames_now() - solved_at, 51, 2);
            EXPECT_FALSE(window("puz_q_unlock").show);
            EXPECT_TRUE(window("demo_unlock").show);
            EXPECT_EQ(plays_of("magic"), 1);
            EXPECT_EQ(plays_of("sad"), 1) << "the solve sounds play once";
            return false;
        }
        return frame < 400;
    });
    // Fails when the run hit its 400-frame limit, in which case the checks inside the loop were
    // never reached.
    EXPECT_EQ(level::level.mode, "ispy");
}

TEST(UnlockPuzzle, ASkipCompletesInTheFirstOpaqueFrameWithoutTheSolveSounds) {
    SceneGame game(100, chapter);
    game.play([&](long frame) {
        if (frame == 1) puzzles::open_puzzle("q_unlock");
        // The skip is made ready by hand while the window is still fading in, so the test can see
        // it held back until the board is opaque.
        if (frame == 5) {
            level::level.skip_ready = true;
            level::level.skip_charge = 999;
        }
        // The condition on show leaves out the frame of completion, when the window may already be
        // closing and the mode has changed.
        if (frame > 5 && !puzzle_opaque() && window("puz_q_unlock").show)
            EXPECT_EQ(level::level.mode, "quest");
        if (level::level.mode == "ispy") {
            EXPECT_EQ(unlock.success_timer, 0);
            EXPECT_EQ(plays_of("sad"), 0);
            EXPECT_EQ(plays_of("haunted"), 0);
            EXPECT_TRUE(window("demo_unlock").show);
            // The puzzle opens at frame 1 and fades in within 11 frames, so the skip must be
            // through by frame 12.
            EXPECT_LE(frame, 1 + fade_frames);
            return false;
        }
        return frame < 400;
    });
    EXPECT_EQ(level::level.mode, "ispy");
}

}  // namespace
