// The beacon hall's tile puzzle as the player meets it: a tile selected by one click and
// swapped by the next, tiles in place glittering, the whole path, and the clicks it no
// longer takes.
#include <gtest/gtest.h>

#include <algorithm>

#include "effects/particle_systems.h"
#include "engine/headless.h"
#include "engine/input.h"
#include "level/level.h"
#include "puzzle_fixture.h"
#include "puzzles/lazer_puzzle.h"
#include "scene_fixture.h"

namespace {

using puzzle_fixture::fade_frames;
using puzzle_fixture::window;
using puzzles::lazer;
using puzzles::LazerPuzzle;
using scene_fixture::plays_of;
using scene_fixture::SceneGame;

// Pressed before the frame's update, so the frame sees the click; released the frame after.
void click_cell(int cell) {
    engine::headless::mouse_move(static_cast<int>(puzzles::lazer_cell_x(cell)),
                                 static_cast<int>(puzzles::lazer_cell_y(cell)));
    engine::headless::mouse_press(engine::MOUSE_LEFT);
}

// The puzzle opened over the first scene's data, as if that were the beacon hall.
void open_lazer() {
    puzzle_fixture::open_as_in("scene10", "q_lazer");
}

// The glitter of tiles in place: white-blue flashes in the puzzle's own particles.
int flashes() {
    const effects::TParticleSystem& system = *effects::particle_systems[puzzles::lazer_particles];
    int count = 0;
    for (int i = 0; i < system.count; ++i)
        count += system.particles[static_cast<size_t>(i)].image_name() == "pflash";
    return count;
}

int tiles_in_place() {
    int count = 0;
    for (int cell = 0; cell < LazerPuzzle::cell_count; ++cell)
        count += puzzles::lazer_in_place(cell);
    return count;
}

TEST(LazerPuzzle, ASelectedTileSwapsWithTheNextOneClickedAndTilesInPlaceGlitter) {
    SceneGame game;
    game.play([&](long frame) {
        engine::headless::mouse_release(engine::MOUSE_LEFT);
        const long t = frame - 1 - fade_frames;
        if (frame == 1) open_lazer();
        if (t == 0) {
            window("wnd_imes").show = false;
            EXPECT_EQ(lazer.tiles, puzzles::lazer_start);
            EXPECT_EQ(tiles_in_place(), 0);
            click_cell(4);
        }
        if (t == 2) {
            EXPECT_EQ(lazer.selected, 4);
            EXPECT_EQ(flashes(), 0) << "nothing glitters before a tile is in place";
            // The same tile again: swapped with itself, the selection cleared.
            click_cell(4);
        }
        if (t == 4) {
            EXPECT_EQ(lazer.selected, -1);
            EXPECT_EQ(plays_of("move"), 1);
            EXPECT_EQ(lazer.tiles, puzzles::lazer_start);
            // Section 2 lies in cell 2 and belongs in cell 0.
            click_cell(2);
        }
        if (t == 6) click_cell(0);
        if (t == 8) {
            EXPECT_EQ(lazer.tiles[0], 2);
            EXPECT_EQ(lazer.tiles[2], 9);
            EXPECT_EQ(lazer.selected, -1) << "the swapping click selects nothing";
            EXPECT_EQ(plays_of("move"), 2);
            EXPECT_EQ(tiles_in_place(), 1);
        }
        if (t == 12) {
            EXPECT_GT(flashes(), 0);
            return false;
        }
        return frame < 300;
    });
}

TEST(LazerPuzzle, TheWholePathWaitsFourSecondsAndTakesSelectionsButNoSwaps) {
    SceneGame game;
    long solved_at = -1;
    game.play([&](long frame) {
        engine::headless::mouse_release(engine::MOUSE_LEFT);
        const long t = frame - 1 - fade_frames;
        if (frame == 1) open_lazer();
        if (t == 0) {
            window("wnd_imes").show = false;
            // One swap from whole: sections 5 and 11 traded.
            lazer.tiles = puzzles::lazer_goal;
            std::swap(lazer.tiles[4], lazer.tiles[5]);
            click_cell(4);
        }
        if (t == 2) click_cell(5);
        if (t == 3) {
            EXPECT_TRUE(puzzles::lazer_solved());
            EXPECT_EQ(plays_of("magic"), 1);
            solved_at = engine::headless::frames_run();
        }
        if (t == 4) click_cell(0);
        if (t == 6) click_cell(1);
        if (t == 8) {
            EXPECT_TRUE(puzzles::lazer_solved()) << "a solved path swaps nothing";
            EXPECT_EQ(lazer.selected, 1) << "the mark still follows the clicks";
        }
        if (level::level.mode == "ispy") {
            EXPECT_NEAR(engine::headless::frames_run() - solved_at, 41, 2) << "four seconds";
            EXPECT_EQ(plays_of("magic"), 1);
            EXPECT_FALSE(window("puz_q_lazer").show);
            return false;
        }
        return frame < 300;
    });
    EXPECT_EQ(level::level.mode, "ispy");
}

TEST(LazerPuzzle, TakesNoClickWhileTheWindowFadesIn) {
    SceneGame game;
    game.play([&](long frame) {
        engine::headless::mouse_release(engine::MOUSE_LEFT);
        if (frame == 1) open_lazer();
        if (frame == 3) click_cell(7);
        if (frame == 5) {
            EXPECT_LT(window("puz_q_lazer").opacity, 255);
            EXPECT_EQ(lazer.selected, -1);
            return false;
        }
        return frame < 100;
    });
}

}  // namespace
