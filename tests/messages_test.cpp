// The scene's message windows: story messages, quick messages, tutorial notes and the
// found-clue window.
#include <gtest/gtest.h>

#include "core/frame_state.h"
#include "core/scene_still.h"
#include "engine/headless.h"
#include "engine/input.h"
#include "frontend/main_menu.h"
#include "gui/element_list.h"
#include "gui/handlers.h"
#include "level/level.h"
#include "level/messages.h"
#include "level_fixture.h"
#include "player/profile.h"
#include "resources/loc_tables.h"

using level_fixture::FixtureGame;

namespace {

gui::ielement& window(const char* name) {
    return gui::element_named(name);
}
const std::string& caption(const char* name) {
    return gui::element_named(name).caption;
}
const std::string& text_of(const char* key) {
    return resources::loc_strings.Get(key);
}

// Chapter 1 with its start message confirmed; step gets the frames from then on.
void play_scene(FixtureGame& game, std::function<bool(long)> step) {
    game.run([&](long frame) {
        if (frame == 0) frontend::start_chapter(1);
        if (frame == 1) {
            level::message_ok();
            // The notes the scene shows by itself would stand in the way of those tested here,
            // and the scene's backdrop and flicker would tint the pixels they read.
            player::hint1_shown = player::hint2_shown = player::hint5_shown = true;
            gui::register_handler("scene_backdrop", [] {});
            gui::register_handler("light_flicker", [] {});
        }
        // The step sees game frame 2 as its frame 0, and its result decides whether the run goes
        // on; frames 0 and 1 do not reach it.
        return frame < 2 || step(frame - 2);
    });
}

int info_sounds() {
    int count = 0;
    // Counts over the whole record, so a test that wants only new sounds compares with a count
    // taken earlier.
    for (const auto& call : engine::headless::sound_calls()) {
        if (call.kind == engine::headless::SoundCall::play && call.name.ends_with("info.ogg")) {
            ++count;
        }
    }
    return count;
}

TEST(StoryMessage, ShowsFreezesAndIsConfirmedUnlessThereIsNoMessage) {
    FixtureGame game;
    play_scene(game, [&](long frame) {
        if (frame == 0) {
            // A text of "0" means no message: no window, no freeze and no sound.
            resources::loc_strings.Add("silent", "0");
            const int sounds = info_sounds();
            level::show_story_message("silent");
            EXPECT_FALSE(window("wnd_mes").show);
            EXPECT_FALSE(core::scene_frozen);

            core::scene_frozen = true;  // a puzzle or close-up is open
            // Even a key without a text opens the window, as no_such_key does below, so it is the
            // freeze that keeps it shut here.
            level::show_story_message("scene1_start");
            EXPECT_FALSE(window("wnd_mes").show);
            core::scene_frozen = false;
            EXPECT_EQ(info_sounds(), sounds);

            // An unknown key is not the same as a silent one: the window opens with the caption
            // NULL, takes the game bar's place and freezes the scene.
            level::show_story_message("no_such_key");
            EXPECT_TRUE(window("wnd_mes").show);
            EXPECT_EQ(caption("text_mes"), "NULL");
            EXPECT_TRUE(core::scene_frozen);
            EXPECT_FALSE(window("wnd_game").show);
        }
        if (frame == 1) EXPECT_GT(info_sounds(), 0);
        if (frame == 30) {
            // One at a time: a second message waits until the first is gone.
            core::scene_frozen = false;
            // With the freeze lifted by hand, the open window itself has to hold the second
            // message back, so the caption stays as it was.
            level::show_story_message("scene1_start");
            EXPECT_EQ(caption("text_mes"), "NULL");
            // Restored so that message_ok has a freeze to lift.
            core::scene_frozen = true;
            level::message_ok();
            EXPECT_FALSE(core::scene_frozen);
            EXPECT_TRUE(window("wnd_game").show);
            EXPECT_FALSE(window("wnd_mes").show);
        }
        return frame < 30;
    });
}

TEST(StoryMessage, TheKnockingOfTheSecondSceneIsADialogueOfTwoLines) {
    FixtureGame game;
    game.reached_chapter = 2;
    std::vector<std::string> sounds;
    std::uint32_t portrait_before_ok = 0;
    std::uint32_t portrait_after_first_ok = 0;
    // play_scene would start chapter 1 and confirm its message, so this test starts the chapter
    // itself and leaves the message open until frame 70.
    game.run([&](long frame) {
        if (frame == 0) frontend::start_chapter(2);
        if (frame == 69) portrait_before_ok = engine::headless::pixel(20, 390);
        if (frame == 70) {
            EXPECT_EQ(caption("text_mes"), text_of("scene2_start1"));
            // Collected before the first confirmation, so the list holds no sound that the second
            // line brings.
            for (const auto& call : engine::headless::sound_calls()) {
                if (call.kind == engine::headless::SoundCall::play) sounds.push_back(call.name);
            }
            // Confirming the first line keeps the window open and the scene frozen; the text
            // changes and the opacity starts again from 0. The confirmation at frame 80 is the one
            // that gives the scene back.
            level::message_ok();
            EXPECT_EQ(caption("text_mes"), text_of("scene2_start2"));
            EXPECT_TRUE(window("wnd_mes").show);
            EXPECT_EQ(window("wnd_mes").opacity, 0);
            EXPECT_TRUE(core::scene_frozen);
            EXPECT_FALSE(window("wnd_game").show);
        }
        // The new line fades in, but the portrait of the first stays.
        if (frame == 72) portrait_after_first_ok = engine::headless::pixel(20, 390);
        if (frame == 80) {
            level::message_ok();
            EXPECT_FALSE(window("wnd_mes").show);
            EXPECT_FALSE(core::scene_frozen);
            EXPECT_TRUE(window("wnd_game").show);
        }
        return frame < 80;
    });
    // Ten frames are too few for a whole fade, so the portrait pixel compared below was read at
    // frame 72 while the window was far from opaque.
    EXPECT_LT(window("wnd_mes").opacity, 255);
    EXPECT_EQ(portrait_after_first_ok, portrait_before_ok);
    // The mask keeps red alone, so red must be above 0xC0 out of 0xFF.
    EXPECT_GT(portrait_before_ok & 0xFF0000, 0xC00000u);  // the fixture's face, not the scene
    // find_if stops at the first match, so comparing the iterators compares the order in which the
    // sounds were played.
    auto knocking = std::find_if(sounds.begin(), sounds.end(),
                                 [](const std::string& s) { return s.ends_with("knocking.ogg"); });
    auto info = std::find_if(sounds.begin(), sounds.end(),
                             [](const std::string& s) { return s.ends_with("info.ogg"); });
    ASSERT_NE(knocking, sounds.end());
    EXPECT_LT(knocking, info);
}

TEST(QuickMessage, ANewMessageReplacesTheBandAndRestartsItsSixSeconds) {
    FixtureGame game;
    resources::loc_strings.Add("first", "First comment");
    play_scene(game, [&](long frame) {
        if (frame == 0) {
            resources::loc_strings.Add("first", "First comment");
            resources::loc_strings.Add("second", "Second comment");
            level::show_quick_message("first", 0);
        }
        if (frame == 240) {  // four seconds later
            EXPECT_TRUE(window("wnd_mes2").show);
            EXPECT_GT(window("wnd_mes2").timer, 3.5f);
            level::show_quick_message("second", 2);
            // The caption holds the key and the number passed with it, joined by #, not the
            // message's text.
            EXPECT_EQ(caption("text_mes2"), "second#2");
            EXPECT_EQ(window("wnd_mes2").opacity, 0);
            EXPECT_EQ(window("wnd_mes2").timer, 0);
        }
        // Both checks count from the second message at frame 240. Had the first message's time run
        // on, the band would have gone at about frame 360.
        if (frame == 240 + 330) EXPECT_TRUE(window("wnd_mes2").show);   // 5.5 s
        if (frame == 240 + 370) EXPECT_FALSE(window("wnd_mes2").show);  // 6.2 s
        return frame < 240 + 370;
    });
}

TEST(QuickMessage, NothingWhileFrozenAndAFreezeHidesTheBand) {
    FixtureGame game;
    play_scene(game, [&](long frame) {
        if (frame == 0) {
            resources::loc_strings.Add("silent", "0");
            resources::loc_strings.Add("comment", "A comment");
            level::show_quick_message("silent", 1);
            EXPECT_FALSE(window("wnd_mes2").show);
            core::scene_frozen = true;
            level::show_quick_message("comment", 1);
            EXPECT_FALSE(window("wnd_mes2").show);
            core::scene_frozen = false;
            level::show_quick_message("comment", 1);
            EXPECT_EQ(caption("text_mes2"), "comment#1");
            EXPECT_TRUE(window("wnd_mes2").show);
        }
        // The freeze is set in one frame and checked in the next, because the band is hidden as
        // the game runs and not by the assignment.
        if (frame == 30) core::scene_frozen = true;
        if (frame == 31) {
            EXPECT_FALSE(window("wnd_mes2").show);
            core::scene_frozen = false;
        }
        // Once the band has faded out, the next message gets its full six seconds.
        if (frame == 200) {
            EXPECT_EQ(window("wnd_mes2").opacity, 0);
            level::show_quick_message("comment", 0);
        }
        if (frame == 200 + 330) EXPECT_TRUE(window("wnd_mes2").show);
        return frame < 200 + 330;
    });
}

TEST(QuickMessage, ALongTextGetsTheEightyPixelBand) {
    std::string long_text;
    // 22 characters 24 times over make 528, too long for the band a short text gets.
    for (int i = 0; i < 24; ++i)
        long_text += "A rather long comment ";
    FixtureGame game;
    // The colour between 55 and 80 pixels from the top, once the band is opaque.
    std::uint32_t below_short = 0;
    std::uint32_t below_long = 0;
    play_scene(game, [&](long frame) {
        if (frame == 0) {
            resources::loc_strings.Add("short", "Short.");
            resources::loc_strings.Add("long", long_text);
            level::show_quick_message("short", 0);
        }
        // After 90 frames, a second and a half, the short band has faded in; row 68 lies below it
        // but inside the long one's 80 pixels.
        if (frame == 90) {
            below_short = engine::headless::pixel(30, 68);
            level::show_quick_message("long", 0);
        }
        if (frame == 180) below_long = engine::headless::pixel(30, 68);
        return frame < 180;
    });
    // 34 times 204 over 255 is 27.2, cut to 27 or 0x1B; green and blue stay 0. The masks below
    // drop the top byte.
    const std::uint32_t band = 0x1B0000;  // 0x22 red at the band's alpha of 0xCC, over black
    EXPECT_NE(below_short & 0xFFFFFF, band);
    EXPECT_EQ(below_long & 0xFFFFFF, band);
}

TEST(Note, ShowsOneNoteAtATimeAndAClickOnTheOpaqueNoteHidesIt) {
    FixtureGame game;
    play_scene(game, [&](long frame) {
        if (frame == 0) {
            level::show_note("hint2");
            level::show_note("hint5");  // the same frame: the last one asked for shows
            EXPECT_EQ(caption("text_imes"), text_of("hint5"));
        }
        if (frame == 5) {
            // A note that is already up turns later ones away, unlike two asked for in one frame,
            // where the second wins.
            level::show_note("hint1");
            EXPECT_EQ(caption("text_imes"), text_of("hint5"));
            engine::headless::mouse_press(engine::MOUSE_RIGHT);  // not opaque yet
        }
        // Released so that the press at frame 70 counts as a new click.
        if (frame == 6) engine::headless::mouse_release(engine::MOUSE_RIGHT);
        if (frame == 10) EXPECT_TRUE(window("wnd_imes").show);
        if (frame == 70) {
            EXPECT_EQ(window("wnd_imes").opacity, 255);
            engine::headless::mouse_press(engine::MOUSE_RIGHT);
        }
        if (frame == 72) {
            engine::headless::mouse_release(engine::MOUSE_RIGHT);
            EXPECT_FALSE(window("wnd_imes").show);
        }
        return frame < 72;
    });
}

TEST(FoundClue, ConfirmingShowsTheNoteAboutCluesTheFirstTimeOnly) {
    FixtureGame game;
    // Puts the scene by hand into the state clue_ok has to undo: frozen, the clue window open and
    // the game bar hidden.
    auto open_clue = [] {
        level::level.ho_index = 2;
        core::scene_frozen = true;
        window("wnd_fclue").show = true;
        window("wnd_game").show = false;
    };
    play_scene(game, [&](long frame) {
        if (frame == 0) {
            // This note is up when the clue opens and must be out of the way by frame 70, or it
            // would turn hint3 away.
            level::show_note("hint2");
            open_clue();
        }
        if (frame == 70) {
            level::clue_ok();
            EXPECT_FALSE(core::scene_frozen);
            EXPECT_TRUE(window("wnd_game").show);
            EXPECT_FALSE(window("wnd_fclue").show);
            EXPECT_EQ(caption("text_imes"), text_of("hint3"));
            EXPECT_TRUE(player::hint3_shown);
            // Hidden here so that a note seen at frame 210 could only come from the second
            // clue_ok; by then hint3_shown is set and none may appear.
            level::hide_note();
        }
        if (frame == 140) {
            EXPECT_EQ(window("wnd_imes").opacity, 0);
            open_clue();
        }
        if (frame == 210) {
            level::clue_ok();
            EXPECT_FALSE(window("wnd_imes").show);
        }
        return frame < 210;
    });
}

}  // namespace
