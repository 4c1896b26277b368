#pragma once
// The dark labyrinth's puzzle: a ball drawn towards the pointer, shown as a magnet, in small
// steps, bouncing off the walls of the wall map "p_obs", to be led from near the top edge to
// the labyrinth's centre.
namespace puzzles {

struct MazePuzzle {
    // Labyrinth units, 0 to 300 each way; one unit is a pixel of the wall map.
    static constexpr float size = 300, centre = 150, screen_scale = 1.4f;
    static constexpr float start_x = 140, start_y = 18;
    static constexpr float goal_radius = 8;
    static constexpr float success_delay_ms = 3000;

    float ball_x = start_x, ball_y = start_y;
    double last_step_ms = 0;
    double last_glow_ms = 0;
    float success_timer = 0;
};

extern MazePuzzle maze;

void deal_maze_board();
// A labyrinth point on the screen.
float maze_screen_x(float u);
float maze_screen_y(float v);
// The wall map is opaque white at the labyrinth point, taken to whole units.
bool maze_wall_at(float u, float v);
bool maze_solved();
// The draw handler of "puz_q_maze".
void maze_frame();

}  // namespace puzzles
