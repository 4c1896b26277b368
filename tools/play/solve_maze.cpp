// The labyrinth's magnet: find a way through the drawn walls from the ball to the centre,
// keeping clear of the hedges, then lead the ball along it by holding the pointer a little
// ahead of it on that way.
#include <array>
#include <cmath>
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "engine/headless.h"
#include "level/level.h"
#include "puzzle_solvers.h"
#include "puzzles/maze_puzzle.h"
#include "walk_steps.h"

namespace play {

namespace {

using puzzles::maze;
using puzzles::MazePuzzle;

constexpr int side = static_cast<int>(MazePuzzle::size) + 1;
// The ball keeps this many units from every wall pixel on the way it follows.
constexpr int clearance = 5;
// How far from the ball the way may start.
constexpr int reach = clearance + 3;
// How far along the way the pointer is held ahead of the ball, in path points.
constexpr size_t lead = 6;
constexpr int steering_frames_limit = 6000;

struct Cell {
    int u = 0, v = 0;
};

bool clear_of_walls(int u, int v) {
    for (int dv = -clearance; dv <= clearance; ++dv) {
        for (int du = -clearance; du <= clearance; ++du) {
            if (puzzles::maze_wall_at(static_cast<float>(u + du), static_cast<float>(v + dv))) {
                return false;
            }
        }
    }
    return u >= clearance && v >= clearance && u < side - clearance && v < side - clearance;
}

// The shortest way over clear points from the ball to the centre, empty when there is none.
std::vector<Cell> find_way(Cell from) {
    std::vector<char> clear(side * side);
    for (int v = 0; v < side; ++v) {
        for (int u = 0; u < side; ++u)
            clear[static_cast<size_t>(v * side + u)] = clear_of_walls(u, v);
    }
    // The ball may rest closer to a hedge than the way keeps: start from every clear point
    // around it.
    std::vector<int> came_from(side * side, -1);
    std::deque<int> open;
    for (int v = from.v - reach; v <= from.v + reach; ++v) {
        for (int u = from.u - reach; u <= from.u + reach; ++u) {
            if (u < 0 || v < 0 || u >= side || v >= side) continue;
            const int at = v * side + u;
            if (!clear[static_cast<size_t>(at)]) continue;
            came_from[static_cast<size_t>(at)] = at;
            open.push_back(at);
        }
    }
    const int goal = static_cast<int>(MazePuzzle::centre) * (side + 1);
    constexpr std::array<Cell, 4> neighbours{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    while (!open.empty() && came_from[static_cast<size_t>(goal)] < 0) {
        const int at = open.front();
        open.pop_front();
        for (const Cell& step : neighbours) {
            const int u = at % side + step.u, v = at / side + step.v;
            if (u < 0 || v < 0 || u >= side || v >= side) continue;
            const int next = v * side + u;
            if (!clear[static_cast<size_t>(next)] || came_from[static_cast<size_t>(next)] >= 0)
                continue;
            came_from[static_cast<size_t>(next)] = at;
            open.push_back(next);
        }
    }
    std::vector<Cell> way;
    if (came_from[static_cast<size_t>(goal)] < 0) return way;
    for (int at = goal;; at = came_from[static_cast<size_t>(at)]) {
        way.insert(way.begin(), Cell{at % side, at / side});
        if (came_from[static_cast<size_t>(at)] == at) break;
    }
    return way;
}

struct Steering {
    std::vector<Cell> way;
    size_t reached = 0;
    int frames = 0;
};

float distance_to_ball(const Cell& cell) {
    return std::hypot(static_cast<float>(cell.u) - maze.ball_x,
                      static_cast<float>(cell.v) - maze.ball_y);
}

// Moves the pointer ahead of the ball each frame until the puzzle is solved.
void steer(Walker& walker, const std::shared_ptr<Steering>& steering) {
    walker.then([&walker, steering] {
        if (maze.success_timer > 0 || level::level.mode != "quest") return true;
        if (++steering->frames > steering_frames_limit) {
            walker.fail("the ball does not reach the labyrinth's centre");
            return true;
        }
        std::vector<Cell>& way = steering->way;
        // The ball may run a little ahead or fall back after a bounce: follow the nearest
        // point of the way close to where it was last seen.
        const size_t window_end = std::min(way.size(), steering->reached + 4 * lead);
        size_t nearest = steering->reached;
        for (size_t i = steering->reached; i < window_end; ++i) {
            if (distance_to_ball(way[i]) < distance_to_ball(way[nearest])) nearest = i;
        }
        steering->reached = nearest;
        const Cell& target = way[std::min(way.size() - 1, nearest + lead)];
        engine::headless::mouse_move(
            static_cast<int>(std::lround(puzzles::maze_screen_x(static_cast<float>(target.u)))),
            static_cast<int>(std::lround(puzzles::maze_screen_y(static_cast<float>(target.v)))));
        return false;
    });
}

}  // namespace

void solve_maze(Walker& walker) {
    // A click on the ball puts the help away first, as a player would before playing.
    walker.click([](int& x, int& y) {
        x = static_cast<int>(std::lround(puzzles::maze_screen_x(maze.ball_x)));
        y = static_cast<int>(std::lround(puzzles::maze_screen_y(maze.ball_y)));
        return true;
    });
    walker.then([&walker] {
        auto steering = std::make_shared<Steering>();
        steering->way = find_way({static_cast<int>(std::lround(maze.ball_x)),
                                  static_cast<int>(std::lround(maze.ball_y))});
        if (steering->way.empty()) {
            walker.fail("no way through the labyrinth's walls from the ball to its centre");
            return true;
        }
        walker.first([&] { steer(walker, steering); });
        return true;
    });
}

}  // namespace play
