// The third chapter's tone lock as the player meets it: the tune heard and pressed back, a
// wrong press that only ends the attempt, the tune held while the window fades, the skip.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/frame_state.h"
#include "engine/headless.h"
#include "engine/input.h"
#include "frontend/main_menu.h"
#include "gui/element_list.h"
#include "level/level.h"
#include "level/messages.h"
#include "puzzle_fixture.h"
#include "puzzles/luk_puzzle.h"
#include "puzzles/puzzle_flow.h"
#include "resources/loc_tables.h"
#include "scene_fixture.h"

namespace {

using puzzles::luk;
using puzzles::LukPuzzle;
using scene_fixture::plays_of;
using scene_fixture::SceneGame;

using puzzle_fixture::fade_frames;
using puzzle_fixture::window;

// The tests treat full opacity as the point from which the board takes clicks and the tune moves
// on.
bool puzzle_opaque() {
    return window("puz_q_luk").opacity == 255;
}
// Counts frames of the whole run, the scale on which sound calls are stamped, unlike the frame
// passed to a step, which starts at 0 when the lock is open.
long now() {
    return engine::headless::frames_run();
}

// Leaves the button down; play_lock lets it go at the start of the next frame.
void click_at(float x, float y) {
    engine::headless::mouse_move(static_cast<int>(x), static_cast<int>(y));
    engine::headless::mouse_press(engine::MOUSE_LEFT);
}
void release() {
    engine::headless::mouse_release(engine::MOUSE_LEFT);
}
void press_play() {
    click_at(puzzles::luk_play_x, puzzles::luk_play_y);
}
void press_button(int note) {
    click_at(puzzles::luk_button_x(note), puzzles::luk_button_y);
}

// The notes the tone buttons sounded since the frame, in order.
std::vector<int> notes_heard(long from_frame) {
    std::vector<int> notes;
    for (const auto& call : engine::headless::sound_calls()) {
        if (call.kind != engine::headless::SoundCall::play || call.frame < from_frame) continue;
        const std::string file = std::filesystem::path(call.name).filename().string();
        // A note's file name is "s", one digit from 0 to 8 and ".ogg", 6 characters in all. The
        // length is tested first, so the indexing and substr stay within the name.
        if (file.size() == 6 && file[0] == 's' && file.substr(2) == ".ogg" && file[1] >= '0' &&
            file[1] <= '8')
            notes.push_back(file[1] - '0');
    }
    return notes;
}

// Stage levels start at 2, hence the offset: level 2 reads tunes[0] at places 0 to 2, three notes,
// and level 5 reads tunes[3] with six.
std::vector<int> tune(int stage_level) {
    std::vector<int> notes;
    for (int i = 0; i <= stage_level; ++i)
        notes.push_back(luk.tunes[static_cast<size_t>(stage_level - 2)][static_cast<size_t>(i)]);
    return notes;
}

// The chapter's scene with its start message confirmed, then the tone lock opened and
// its help put away; step runs from the first opaque frame on.
int play_lock(SceneGame& game, const std::function<bool(long frame)>& step) {
    // Stays -1 until the lock is opened in frame 3; the step then gets its frame 0 at frame 3 +
    // fade_frames.
    long opened_at = -1;
    return game.play([&](long frame) {
        // Ends a press made in the frame before, so that each click of a step arrives as a new
        // press.
        release();
        if (frame == 0) frontend::start_chapter(3);
        if (frame == 1) level::message_ok();
        if (frame == 3) {
            puzzles::open_puzzle("q_luk");
            opened_at = frame;
        }
        // Waits for the fade; the limit of 50 ends the run if the lock does not get that far.
        if (opened_at < 0 || frame < opened_at + fade_frames) return frame < 50;
        if (frame == opened_at + fade_frames) {
            EXPECT_TRUE(puzzle_opaque());
            EXPECT_EQ(window("text_imes").caption, resources::loc_strings.Get("scene3_help_luk"));
            // The help is put away by hand, so the first step already finds the board free of it.
            window("wnd_imes").show = false;
        }
        return step(frame - opened_at - fade_frames);
    });
}

// Each round presses play, waits for "repeat", compares the sounds with the stage's tune and
// presses the heard notes back. played_at marks the phase: -1 means that no tune is waiting to be
// compared.
TEST(LukPuzzle, FourTunesOfThreeToSixNotesHeardAndPressedBackOpenTheHatch) {
    SceneGame game;
    std::vector<size_t> lengths_heard;
    std::vector<int> heard, pressed;
    long played_at = -1;
    size_t next_press = 0;
    play_lock(game, [&](long frame) {
        if (frame == 0) {
            EXPECT_EQ(luk.stage_level, 2);
            EXPECT_TRUE(luk.game_state.empty());
            // A note twice in a row is heard twice, the second after the first burst.
            luk.tunes[0] = {4, 4, 7};
        }
        // The scene's change to "ispy" is the sign that the lock is solved.
        if (level::level.mode == "ispy") return false;
        if (luk.game_state.empty() && played_at < 0) {
            press_play();
            played_at = now();
            return true;
        }
        // Runs once per round, because played_at is reset inside; otherwise the tune would be
        // recorded again in each frame of the answer.
        if (luk.game_state == "repeat" && played_at >= 0) {
            heard = notes_heard(played_at);
            lengths_heard.push_back(heard.size());
            EXPECT_EQ(heard, tune(luk.stage_level));
            played_at = -1;
            next_press = 0;
            pressed.clear();
        }
        // Pressing on even frames leaves a frame without a press in between. The notes come from
        // what was heard, not from the tune table, as a player would answer.
        if (luk.game_state == "repeat" && frame % 2 == 0 && next_press < heard.size()) {
            pressed.push_back(heard[next_press]);
            press_button(heard[next_press++]);
        }
        // A bound for the case that the lock is not solved; the checks after the run then fail.
        return frame < 1500;
    });
    EXPECT_EQ(lengths_heard, (std::vector<size_t>{3, 4, 5, 6}));
    EXPECT_EQ(plays_of("accept"), 4);
    EXPECT_EQ(plays_of("error"), 0);
    EXPECT_EQ(level::level.mode, "ispy");
    EXPECT_TRUE(window("demo_luk").show);
}

TEST(LukPuzzle, TheSameNoteTwiceInARowWaitsForTheFirstBurstToDie) {
    SceneGame game;
    long played_at = -1;
    std::vector<long> note_frames;
    play_lock(game, [&](long frame) {
        // Three equal notes give two gaps to measure.
        if (frame == 0) {
            luk.tunes[0] = {4, 4, 4};
            press_play();
            played_at = now();
        }
        if (luk.game_state == "repeat") {
            // The calls are read once, when the tune is over, and the step ends there, so no frame
            // is collected twice.
            for (const auto& call : engine::headless::sound_calls()) {
                if (call.frame >= played_at && call.kind == engine::headless::SoundCall::play &&
                    std::filesystem::path(call.name).filename() == "s4.ogg")
                    note_frames.push_back(call.frame);
            }
            return false;
        }
        return frame < 200;
    });
    // Must hold before the gaps are computed, since they index all three frames.
    ASSERT_EQ(note_frames.size(), 3u);
    EXPECT_GE(note_frames[1] - note_frames[0], 19);
    EXPECT_GE(note_frames[2] - note_frames[1], 19);
}

// A wrong press at each place of the first tune: idle again on the same stage, the same tune
// to hear; presses while the tune plays only light their button.
TEST(LukPuzzle, AWrongPressAtAnyPlaceEndsOnlyTheAttempt) {
    SceneGame game;
    // The place of the next wrong press, 0 to 2. At 2, two right notes come first and the third
    // press is wrong.
    int wrong_at = 0;
    int presses = 0;
    long played_at = -1;
    // A copy taken at the start, compared at the end to show that failed attempts do not deal new
    // tunes.
    std::array<std::array<std::int8_t, 9>, 7> tunes{};
    play_lock(game, [&](long frame) {
        if (frame == 0) tunes = luk.tunes;
        // Ends one frame after the third wrong press, so that press is still judged and its error
        // sound counted.
        if (wrong_at > 2) return false;
        if (luk.game_state.empty() && played_at < 0) {
            press_play();
            played_at = now();
            presses = 0;
            return true;
        }
        // Presses every fifth frame while notes are still to come. The button chosen differs from
        // the first note, so it would be an error if the press were judged.
        if (luk.game_state == "start" && luk.play_pos < luk.tune_length() && frame % 5 == 0) {
            press_button(luk.note(0) == 0 ? 1 : 0);
            return true;
        }
        if (luk.game_state != "repeat" || frame % 2 != 0) return true;
        // Counts from the start of this attempt, which leaves out the errors of earlier ones.
        EXPECT_EQ(plays_of("error", played_at), 0) << "a press during the tune is not judged";
        if (presses < wrong_at) {
            press_button(luk.note(presses++));
            return true;
        }
        // The next button up, wrapping from the last to button 0, so it differs from the right
        // note and stays on the board.
        const int wrong = (luk.note(wrong_at) + 1) % LukPuzzle::buttons;
        press_button(wrong);
        ++wrong_at;
        // Lets the next idle frame press play again.
        played_at = -1;
        return true;
    });
    EXPECT_EQ(wrong_at, 3);
    EXPECT_EQ(plays_of("error"), 3);
    EXPECT_EQ(plays_of("accept"), 0);
    EXPECT_EQ(luk.stage_level, 2);
    EXPECT_EQ(luk.tunes, tunes);
}

// Closing the lock mid-tune holds the tune while the window fades out and in again; it goes
// on where it stopped, and clicks on the fading board change nothing.
TEST(LukPuzzle, TheTuneHoldsWhileTheWindowFadesAndGoesOnWhenItIsBack) {
    SceneGame game;
    long closed_at = -1, reopened_at = -1;
    size_t heard_before = 0;
    int play_pos = -1;
    play_lock(game, [&](long frame) {
        if (frame == 0) {
            luk.tunes[0] = {1, 2, 3};
            press_play();
        }
        // Catches the tune in the middle, with notes both behind and ahead, so that either a
        // restart or a jump to the end would show.
        if (closed_at < 0 && luk.game_state == "start" && luk.play_pos == 1) {
            puzzles::puzzle_close();
            closed_at = now();
            heard_before = notes_heard(0).size();
            play_pos = luk.play_pos;
            return true;
        }
        if (closed_at > 0 && reopened_at < 0) {
            EXPECT_EQ(notes_heard(0).size(), heard_before) << "frame " << now() - closed_at;
            EXPECT_EQ(luk.play_pos, play_pos);
            // For 30 frames after closing, each frame checks that no note sounds and play_pos
            // stays put.
            if (now() == closed_at + 30) {
                puzzles::open_puzzle("q_luk");
                reopened_at = now();
            }
            return true;
        }
        // Covers the fade in: the tune must still be held, and the stop key clicked two frames
        // after reopening must not end it.
        if (reopened_at > 0 && !puzzle_opaque()) {
            EXPECT_EQ(luk.game_state, "start") << "the stop key on a fading board does nothing";
            EXPECT_EQ(notes_heard(0).size(), heard_before);
            if (now() == reopened_at + 2) click_at(puzzles::luk_stop_x, puzzles::luk_play_y);
        }
        if (luk.game_state == "repeat") {
            // Each note once and in order over the whole run: closing neither repeated a note nor
            // swallowed one.
            EXPECT_EQ(notes_heard(0), (std::vector<int>{1, 2, 3}));
            return false;
        }
        return frame < 300;
    });
    // Shows that the closing and reopening really took place and the run did not just reach its
    // frame limit.
    EXPECT_GT(reopened_at, 0);
    EXPECT_EQ(luk.game_state, "repeat");
}

TEST(LukPuzzle, ASkipCompletesAtOnceWithoutAccept) {
    SceneGame game;
    long skipped_at = -1;
    play_lock(game, [&](long frame) {
        if (frame == 0) {
            skipped_at = now();
            // Both fields are set to make the skip available and charged; the game itself
            // completes it by the next frame.
            level::level.skip_ready = true;
            level::level.skip_charge = 999;
        }
        if (frame == 1) {
            EXPECT_EQ(level::level.mode, "ispy");
            EXPECT_EQ(plays_of("accept"), 0);
            // Counted from the frame of the skip, so sounds from the start of the chapter do not
            // matter.
            EXPECT_EQ(plays_of("info", skipped_at), 1);
            EXPECT_FALSE(window("puz_q_luk").show);
            EXPECT_TRUE(window("demo_luk").show);
            // The board is past taking clicks while it fades away.
            press_play();
        }
        if (frame == 2) {
            // A press taken in the frame before would have started the tune and left a game state
            // behind.
            EXPECT_TRUE(luk.game_state.empty());
            return false;
        }
        return true;
    });
    EXPECT_GT(skipped_at, 0);
}

}  // namespace
