// The dark labyrinth's magnet maze: the ball steps towards the pointer, turns back from a
// wall pixel of the wall map, and the puzzle is won with the ball within reach of the centre.
#include <gtest/gtest.h>

#include "level/level.h"
#include "puzzle_fixture.h"
#include "puzzles/maze_puzzle.h"
#include "scene_fixture.h"

namespace {

using puzzle_fixture::fade_frames;
using puzzle_fixture::Pointer;
using puzzle_fixture::window;
using puzzles::maze;
using puzzles::MazePuzzle;
using scene_fixture::plays_of;
using scene_fixture::SceneGame;

// An open labyrinth with one wall: the column of pixels at u = 160.
void add_wall_map() {
    // The wall fills every row of its column, so the ball meets it at whatever height it travels.
    puzzle_fixture::add_picture("p_obs", 300, 300, [](int x, int, unsigned char* rgba) {
        const unsigned char value = x == 160 ? 255 : 0;
        rgba[0] = rgba[1] = rgba[2] = value;
        rgba[3] = 255;
    });
}

TEST(MazePuzzle, TheBallFollowsThePointerAndTurnsBackFromAWallPixel) {
    SceneGame game;
    float furthest = 0;
    game.play([&](long frame) {
        if (frame == 1) {
            add_wall_map();
            puzzle_fixture::open_as_in("scene9", "q_maze");
        }
        if (frame <= 1 + fade_frames) return true;
        window("wnd_imes").show = false;
        // The pointer far to the right of the ball, on its row.
        engine::headless::mouse_move(1000, static_cast<int>(puzzles::maze_screen_y(maze.ball_y)));
        // The pointer is set anew each frame on the ball's present row, so the pull is sideways.
        // The ball comes back from the wall, so its largest x is kept and not its last.
        furthest = std::max(furthest, maze.ball_x);
        return frame < 1 + fade_frames + 40;
    });
    // Both bounds are needed: a ball that never moved would also stay short of 160.
    EXPECT_GT(furthest, MazePuzzle::start_x + 15) << "the ball moved towards the pointer";
    EXPECT_LT(furthest, 160) << "the wall turned it back";
}

TEST(MazePuzzle, TheBallFollowsThePointerWhileTheWindowFadesIn) {
    SceneGame game;
    float moved_by = 0;
    game.play([&](long frame) {
        if (frame == 1) {
            add_wall_map();
            puzzle_fixture::open_as_in("scene9", "q_maze");
        }
        // The pointer pulls from the opening frame on and the run ends at frame fade_frames, so
        // all the movement measured falls within the fade.
        engine::headless::mouse_move(1000, static_cast<int>(puzzles::maze_screen_y(maze.ball_y)));
        if (frame > 1) moved_by = maze.ball_x - MazePuzzle::start_x;
        return frame < fade_frames;
    });
    EXPECT_GT(moved_by, 4) << "the ball did not wait for the window to show whole";
}

TEST(MazePuzzle, WonWithinEightUnitsOfTheCentre) {
    struct Case {
        float x, y;
        bool solved;
    };
    // Measured in a straight line from 150, 150: the first case is 8 away and wins, while 144, 144
    // is only 6 off on each axis but about 8.5 away and does not.
    for (const Case& c : {Case{150, 158, true}, Case{144, 144, false}, Case{150, 150, true},
                          Case{158.5f, 150, false}}) {
        maze.ball_x = c.x;
        maze.ball_y = c.y;
        EXPECT_EQ(puzzles::maze_solved(), c.solved) << c.x << ", " << c.y;
    }
}

TEST(MazePuzzle, TheBallAtTheCentreStopsAndTheCentreGlowsThreeSecondsBeforeThePicture) {
    SceneGame game;
    long solved_at = -1;
    game.play([&](long frame) {
        if (frame == 1) {
            add_wall_map();
            puzzle_fixture::open_as_in("scene9", "q_maze");
        }
        if (frame == 1 + fade_frames) {
            window("wnd_imes").show = false;
            maze.ball_x = maze.ball_y = MazePuzzle::centre;
            // With the pointer far off, a ball that was not stopped would run from the centre;
            // nine frames later it may be less than 4 units away.
            engine::headless::mouse_move(1000, 700);
        }
        if (frame == 2 + fade_frames) {
            EXPECT_EQ(plays_of("magic"), 1);
            // One frame back is when the ball was put on the centre; the wait of 29 to 33 frames
            // counts from there.
            solved_at = frame - 1;
        }
        if (frame == 10 + fade_frames) EXPECT_LT(maze.ball_x, MazePuzzle::centre + 4) << "stopped";
        if (level::level.mode == "ispy") {
            EXPECT_NEAR(frame - solved_at, 31, 2);
            EXPECT_TRUE(window("demo_maze").show);
            return false;
        }
        // If the picture never comes, the run stops at frame 200 and the check of the mode after
        // it fails.
        return frame < 200;
    });
    EXPECT_EQ(level::level.mode, "ispy");
}

}  // namespace
