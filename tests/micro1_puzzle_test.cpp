// The laboratory's microscope as the player meets it: a dish under the lens, the knobs
// clicked round until the reading is the dish's number, the three dishes done, the skip.
#include <gtest/gtest.h>

#include "engine/headless.h"
#include "level/level.h"
#include "puzzle_fixture.h"
#include "puzzles/micro1_puzzle.h"
#include "puzzles/puzzle_flow.h"
#include "scene_fixture.h"

namespace {

using puzzle_fixture::fade_frames;
using puzzle_fixture::Pointer;
using puzzle_fixture::window;
using puzzles::micro1;
using scene_fixture::plays_of;
using scene_fixture::SceneGame;

// The puzzle opened over the first scene's data, as if that were the laboratory.
void open_micro1() {
    puzzle_fixture::open_as_in("scene12", "q_micro1");
}

struct Spot {
    int x, y;
};
constexpr Spot left_dish{362, 564}, centre_dish{512, 564}, right_dish{662, 564};
constexpr Spot knob1{512, 250}, knob2{767, 304}, knob3{699, 304};

void click(Pointer& pointer, Spot spot, int times = 1) {
    pointer.click(spot.x, spot.y, times);
}

TEST(Micro1Knobs, EachDishsNumberIsReachedByTheKnobsValues) {
    // The positions a knob reaches, as many clicks down from 0, and the reading they give.
    struct Case {
        int clicks1, clicks2, clicks3, reading;
    };
    const auto position = [](int knob, int clicks) {
        const int count = puzzles::micro1_knob_positions(knob);
        return (count - clicks % count) % count;
    };
    const Case cases[] = {
        {8, 3, 1, -188},  // 2 + 10 - 200
        {4, 0, 5, 206},   // 6 + 0 + 200
        {13, 1, 0, -13},  // -3 - 10 + 0
        {16, 4, 6, 0},    // every knob round once
    };
    for (const Case& c : cases) {
        micro1.knob_positions = {position(0, c.clicks1), position(1, c.clicks2),
                                 position(2, c.clicks3)};
        EXPECT_EQ(puzzles::micro1_reading(), c.reading)
            << c.clicks1 << ", " << c.clicks2 << ", " << c.clicks3 << " clicks";
    }
    EXPECT_EQ(puzzles::micro1_knob_positions(0), 16);
    EXPECT_EQ(puzzles::micro1_knob_positions(1), 4);
    EXPECT_EQ(puzzles::micro1_knob_positions(2), 6);
}

TEST(Micro1Puzzle, ThreeDishesFocusedByClicksSolveItAndThePictureFollowsASecondLater) {
    SceneGame game;
    Pointer clicks;
    int stage = 0;
    long solved_at = -1;
    game.play([&](long frame) {
        const bool idle = clicks.step();
        if (frame == 1) open_micro1();
        if (frame < 1 + fade_frames || !idle) return frame < 600;
        switch (stage++) {
            case 0:
                window("wnd_imes").show = false;
                // With no dish under the lens the knobs do not turn.
                click(clicks, knob3);
                break;
            case 1:
                EXPECT_EQ(micro1.knob_positions[2], 0);
                EXPECT_EQ(plays_of("turn"), 0);
                click(clicks, centre_dish);
                click(clicks, knob3, 5);
                click(clicks, knob1, 4);
                break;
            case 2:
                EXPECT_EQ(plays_of("turn"), 9);
                EXPECT_TRUE(micro1.done[1]) << "206 = 6 + 0 + 200";
                EXPECT_EQ(micro1.stage, 0);
                EXPECT_EQ(micro1.last_done, 2);
                // A done dish is not chosen again; the knobs stay where they were.
                click(clicks, centre_dish);
                click(clicks, knob2);
                break;
            case 3:
                EXPECT_EQ(micro1.stage, 0);
                EXPECT_EQ(micro1.knob_positions[1], 0);
                click(clicks, left_dish);
                click(clicks, knob3, 2);  // 200 round to -200
                click(clicks, knob2, 3);  // 0 round to 10
                click(clicks, knob1, 4);  // 6 down to 2
                break;
            case 4:
                EXPECT_TRUE(micro1.done[0]) << "-188 = 2 + 10 - 200";
                EXPECT_FALSE(puzzles::micro1_solved());
                click(clicks, right_dish);
                click(clicks, knob3, 2);  // -200 up to 0
                click(clicks, knob2, 2);  // 10 round to -10
                click(clicks, knob1, 5);  // 2 down to -3
                break;
            case 5:
                EXPECT_TRUE(puzzles::micro1_solved());
                solved_at = engine::headless::frames_run();
                break;
            default:
                if (level::level.mode != "ispy") break;
                EXPECT_NEAR(engine::headless::frames_run() - solved_at, 10, 2) << "a second";
                EXPECT_TRUE(window("demo_micro1").show);
                EXPECT_FALSE(window("puz_q_micro1").show);
                return false;
        }
        return frame < 600;
    });
    EXPECT_EQ(level::level.mode, "ispy");
}

TEST(Micro1Puzzle, ADishWhoseNumberTheKnobsAlreadyShowIsDoneAsSoonAsItIsChosen) {
    SceneGame game;
    Pointer clicks;
    int stage = 0;
    game.play([&](long frame) {
        const bool idle = clicks.step();
        if (frame == 1) open_micro1();
        if (frame < 1 + fade_frames || !idle) return frame < 300;
        switch (stage++) {
            case 0:
                window("wnd_imes").show = false;
                // Left at -188 by whatever was turned before.
                micro1.knob_positions = {8, 1, 5};
                click(clicks, left_dish);
                break;
            default:
                EXPECT_TRUE(micro1.done[0]);
                EXPECT_EQ(micro1.stage, 0);
                EXPECT_EQ(plays_of("turn"), 0);
                return false;
        }
        return frame < 300;
    });
    EXPECT_TRUE(micro1.done[0]);
}

// While the window fades in nothing on the board reacts; a skip completes it at once.
TEST(Micro1Puzzle, TakesNoClickWhileFadingAndASkipCompletesItWithoutADish) {
    SceneGame game;
    Pointer clicks;
    game.play([&](long frame) {
        clicks.step();
        if (frame == 1) {
            open_micro1();
            click(clicks, centre_dish);
        }
        if (frame == 4) {
            EXPECT_LT(window("puz_q_micro1").opacity, 255);
            EXPECT_EQ(micro1.stage, 0) << "a dish chosen while the window faded in";
            level::level.skip_ready = true;
            level::level.skip_charge = 999;
        }
        if (level::level.mode == "ispy") {
            EXPECT_FALSE(puzzles::micro1_solved());
            EXPECT_TRUE(window("demo_micro1").show);
            EXPECT_LE(frame, 1 + fade_frames);
            return false;
        }
        return frame < 300;
    });
    EXPECT_EQ(level::level.mode, "ispy");
}

}  // namespace
