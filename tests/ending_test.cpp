// The game's ending as the player meets it after the last puzzle: the figure's walk, the ten
// captions clicked through, the credits with the play time, and the way to the main menu;
// the scene's search stays still underneath.
#include <gtest/gtest.h>

#include <cmath>

#include "core/frame_state.h"
#include "core/screen_sequence.h"
#include "engine/headless.h"
#include "engine/input.h"
#include "frontend/ending.h"
#include "gui/element_list.h"
#include "level/level.h"
#include "player/profile.h"
#include "puzzle_fixture.h"
#include "scene_fixture.h"

namespace {

using frontend::ending;
using puzzle_fixture::window;
using scene_fixture::SceneGame;

void press_at(int x, int y) {
    engine::headless::mouse_move(x, y);
    engine::headless::mouse_press(engine::MOUSE_LEFT);
}

// The last chapter's puzzle skipped over the first scene's data, as if that were the beacon
// hall: its completion shows the ending's window.
void skip_to_the_ending(long frame) {
    if (frame == 1) puzzle_fixture::open_as_in("scene10", "q_lazer");
    if (frame == 2) {
        level::level.skip_ready = true;
        level::level.skip_charge = 999;
    }
}

int music_starts(long from_frame) {
    int starts = 0;
    for (const engine::headless::SoundCall& call : engine::headless::sound_calls()) {
        starts += call.kind == engine::headless::SoundCall::stream_play &&
                  call.frame >= from_frame && call.name.find("music.ogg") != std::string::npos;
    }
    return starts;
}

TEST(Ending, CaptionsFollowTheWalkOneClickEachThenTheCreditsLeadToTheMainMenu) {
    SceneGame game;
    double play_time_when_opaque = -1;
    int steps_seen = 0;
    long clicked_at = -100, continued_at = -1;
    bool clicked_while_walking = false;
    game.play([&](long frame) {
        engine::headless::mouse_release(engine::MOUSE_LEFT);
        skip_to_the_ending(frame);
        if (continued_at >= 0) {
            if (engine::headless::frames_run() < continued_at + 2) return true;
            EXPECT_EQ(core::screen_state, core::state_menu);
            EXPECT_TRUE(window("wnd_menu").show);
            EXPECT_FALSE(window("demo_lazer").show);
            EXPECT_EQ(core::menu_fade_alpha, 255) << "the menu shows at full brightness";
            EXPECT_GE(music_starts(continued_at), 1) << "the menu music starts again";
            return false;
        }
        const gui::ielement& picture = window("demo_lazer");
        if (!picture.show) return frame < 100;
        if (picture.opacity < 255) {
            play_time_when_opaque = player::play_time;
            return true;
        }
        if (!ending.arrived) {
            EXPECT_EQ(ending.step, 0) << "no caption before the walk is over";
            // A click while the figure walks does nothing.
            if (!clicked_while_walking && ending.figure_reveal == 1) {
                press_at(512, 384);
                clicked_while_walking = true;
            }
            return frame < 3000;
        }
        EXPECT_EQ(ending.overall_seconds, std::llround(play_time_when_opaque));
        if (ending.step > steps_seen) {
            EXPECT_EQ(ending.step, steps_seen + 1) << "one caption at a time";
            steps_seen = ending.step;
        }
        gui::ielement& button = window("btn_cdemo10");
        if (button.visible) {
            EXPECT_EQ(steps_seen, 10);
            EXPECT_GE(ending.credits_fade, 1) << "the button waits for the credits";
            press_at(512, 702);
            continued_at = engine::headless::frames_run();
        } else if (steps_seen < 10 && !ending.caption_leaving &&
                   frontend::ending_caption_box.alpha > 0.2f && frame - clicked_at > 1) {
            // Dismissed while it is still fading in.
            EXPECT_LT(frontend::ending_caption_box.alpha, 0.9f);
            press_at(512, 384);
            clicked_at = frame;
        }
        return frame < 3000;
    });
    EXPECT_GE(continued_at, 0);
    EXPECT_TRUE(clicked_while_walking);
}

TEST(Ending, ShowingItAgainStartsFromTheBeginning) {
    SceneGame game;
    game.play([&](long frame) {
        skip_to_the_ending(frame);
        // As if the ending had run to its credits before.
        if (frame == 3) {
            ending.step = 10;
            ending.arrived = true;
        }
        if (frame == 30) {
            EXPECT_EQ(window("demo_lazer").opacity, 255);
            EXPECT_EQ(ending.step, 0);
            EXPECT_FALSE(ending.arrived);
            EXPECT_GT(ending.figure_scale, 0.7f) << "the figure grows from the start";
            return false;
        }
        return true;
    });
}

// The beacon hall holds no search objects: under the ending, a search that ran would find
// them all at once and start the trail.
TEST(Ending, TheSceneSearchDoesNotEndUnderTheEnding) {
    SceneGame game;
    game.play([&](long frame) {
        skip_to_the_ending(frame);
        if (!window("demo_lazer").show) return frame < 100;
        for (int i = 0; i < level::level.search_count; ++i)
            level::level.search_objs[static_cast<size_t>(i)].state = "found";
        EXPECT_EQ(level::level.mode, "ispy");
        EXPECT_FALSE(window("wnd_mes").show) << "the trail's message came up";
        return frame < 60;
    });
}

}  // namespace
