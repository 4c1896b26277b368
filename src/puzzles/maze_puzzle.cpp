/*
 * Steers a ball through a maze towards the pointer on a fixed time step, testing walls by reading
 * pixels of a map image. The ball lives in labyrinth units in the shared maze, and maze_screen_x
 * and maze_screen_y turn these into screen pixels for drawing and aiming. Each frame draws the
 * ball, moves it, advances the particles and then tests for the goal. A running success timer
 * stops the ball and starts a stream of particles until the puzzle completes.
 */
#include "puzzles/maze_puzzle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/frame_state.h"
#include "core/random.h"
#include "effects/particle_systems.h"
#include "engine/app.h"
#include "puzzles/centre_stream.h"
#include "puzzles/puzzle_flow.h"
#include "puzzles/puzzle_geometry.h"
#include "puzzles/puzzle_table.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/geometry.h"
#include "resources/sounds.h"

namespace puzzles {

MazePuzzle maze;

namespace {

constexpr int particles_of_maze = 15;
constexpr double step_interval_ms = 20, glow_interval_ms = 20;
constexpr float step_units = 2;
constexpr resources::TColour wall = 0xFFFFFFFF;

effects::TParticleSystem& particles() {
    return *effects::particle_systems[particles_of_maze];
}

const PuzzleInfo& info() {
    return *puzzle_of_quest("q_maze");
}

// Dividing by 5.0f keeps the fraction, so the result moves in steps of 0.2 starting from -10.
float drift() {
    return (core::Random(100) - 50) / 5.0f;
}

// The labyrinth's centre and the ball glow as the ball moves.
void glow_on_step() {
    // The offsets from (502, 374) centre this glow on (512, 384), the screen position of the
    // labyrinth's centre.
    effects::emit(particles(), "pflash", 0x55AA55FF, 502.0f + core::Random(20),
                  374.0f + core::Random(20), drift(), drift(), core::Random(20) / 10.0f, 256,
                  resources::blend_additive, 0, 0, false, false, 0);
    effects::emit(particles(), "pflash", 0xFF1155FF, maze_screen_x(maze.ball_x),
                  maze_screen_y(maze.ball_y), drift(), drift(), core::Random(10) / 10.0f, 256,
                  resources::blend_additive, 0, 0, false, false, 0);
}

// A step towards the pointer; a wall ahead on either axis turns that axis back. The ball
// follows the magnet while the window fades too; only the glow waits for it to show whole.
void step_ball(int alpha) {
    // Once the timer runs the ball stays put, so it cannot leave the goal while the success delay
    // passes.
    if (maze.success_timer != 0) return;
    const double now = engine::time_ms();
    if (now - maze.last_step_ms <= step_interval_ms) return;
    // The clock restarts from the present time, so a slow frame still makes a single step and lost
    // time is not caught up.
    maze.last_step_ms = now;
    const float angle =
        point_angle(static_cast<float>(core::mouse_x), static_cast<float>(core::mouse_y),
                    maze_screen_x(maze.ball_x), maze_screen_y(maze.ball_y));
    // Taking pi off the angle flips the sign of both cosine and sine, reversing the direction. The
    // pair has length 1, so a step covers 2 units whichever way it points, or 2.8 pixels on the
    // screen.
    float dx = std::cos(angle - std::numbers::pi_v<float>);
    float dy = std::sin(angle - std::numbers::pi_v<float>);
    if (alpha == 255) glow_on_step();
    // Each axis is tested by itself from the position before the step, so sliding along a wall
    // works: a wall to the side turns dx back and leaves dy as it was.
    if (maze_wall_at(maze.ball_x + step_units * dx, maze.ball_y)) dx = -dx;
    if (maze_wall_at(maze.ball_x, maze.ball_y + step_units * dy)) dy = -dy;
    maze.ball_x += step_units * dx;
    maze.ball_y += step_units * dy;
}

void particles_step(int alpha) {
    if (alpha != 255) return;
    const double now = engine::time_ms();
    // The stream has its own 20 ms clock so that its density does not follow the frame rate, and
    // it pauses when the frame factor is 0.
    if (maze.success_timer > 0 && now - maze.last_glow_ms >= glow_interval_ms &&
        core::frame_factor != 0) {
        maze.last_glow_ms = now;
        stream_from_centre(particles(), 0x116677FF);
    }
    effects::set_frame_time(particles(), static_cast<float>(core::frame_factor));
    effects::process(particles());
}

void test_win(int alpha) {
    if (count_success(maze_solved(), alpha, maze.success_timer))
        resources::sounds.PlaySound("magic", false);
}

}  // namespace

void deal_maze_board() {
    // Replacing the whole object also resets both step clocks and the timer, so a new field with a
    // default value needs no line here.
    maze = MazePuzzle{};
    effects::clear_particles(particles());
}

// The start point (140, 18) lands at 512 - 10 * 1.4 = 498 across and 384 - 132 * 1.4 = 199.2 down.
float maze_screen_x(float u) {
    return 512 + (u - MazePuzzle::centre) * MazePuzzle::screen_scale;
}

float maze_screen_y(float v) {
    return 384 + (v - MazePuzzle::centre) * MazePuzzle::screen_scale;
}

// Only an exact match counts, so a pixel that is slightly grey or partly transparent, as on a
// smoothed edge, is open ground.
bool maze_wall_at(float u, float v) {
    return resources::ImagePixel("p_obs", static_cast<int>(std::lround(u)),
                                 static_cast<int>(std::lround(v))) == wall;
}

bool maze_solved() {
    // The distance is in labyrinth units: (155, 156) is about 7.8 from the centre and wins, (156,
    // 156) is about 8.5 and does not.
    return resources::point_distance(maze.ball_x, maze.ball_y, MazePuzzle::centre,
                                     MazePuzzle::centre) <= MazePuzzle::goal_radius;
}

void maze_frame() {
    if (take_fresh_board()) deal_maze_board();
    const int alpha = window_alpha(info());
    resources::DrawImageCentred("p_board", resources::WithAlpha(0xFFFFFFFF, alpha),
                                resources::blend_normal, 512, 384, 1.1f);
    resources::DrawImageCentred("p_lab", resources::WithAlpha(0xFFFFFFFF, alpha),
                                resources::blend_normal, 512, 384, MazePuzzle::screen_scale);
    resources::DrawImageCentred("p_ball", resources::WithAlpha(0xFFFFFFFF, alpha),
                                resources::blend_normal, maze_screen_x(maze.ball_x),
                                maze_screen_y(maze.ball_y), MazePuzzle::screen_scale);
    // Must come before step_ball, which looks up the wall map from this position; the last step
    // may have carried the ball up to 2 units past the edge.
    maze.ball_x = std::clamp(maze.ball_x, 0.0f, MazePuzzle::size);
    maze.ball_y = std::clamp(maze.ball_y, 0.0f, MazePuzzle::size);
    step_ball(alpha);
    particles_step(alpha);
    resources::DrawImageCentred("p_mag", resources::WithAlpha(0xFFFFFFFF, alpha),
                                resources::blend_normal, static_cast<float>(core::mouse_x) - 8,
                                static_cast<float>(core::mouse_y) - 8, 1);
    test_win(alpha);
    if (alpha == 255 && maze.success_timer > MazePuzzle::success_delay_ms) {
        maze.success_timer = 0;
        complete_puzzle(info());
    }
}

}  // namespace puzzles
