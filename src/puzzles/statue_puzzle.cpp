/*
 * Runs the stone-swapping board: each frame draws the goal marks and stones, applies a click while
 * drawing, moves the spark, then tests for the win. All of it works on the one global board, whose
 * stones survive a reset while the timer and spark do not. The success timer links the steps: at 0
 * clicks are taken, above 0 the celebration runs, and past the delay the puzzle completes. The win
 * test follows the drawing loop, so a move is judged in the frame it is made.
 */
#include "puzzles/statue_puzzle.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/frame_state.h"
#include "core/random.h"
#include "effects/particle_systems.h"
#include "gui/hit_tests.h"
#include "puzzles/puzzle_flow.h"
#include "puzzles/puzzle_table.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/sounds.h"

namespace puzzles {

StatuePuzzle statue;

namespace {

constexpr int particles_of_statue = 16;
constexpr int side = 5;
constexpr std::uint8_t special = 2;
constexpr float arrival_distance = 16;

effects::TParticleSystem& particles() {
    return *effects::particle_systems[particles_of_statue];
}

const PuzzleInfo& info() {
    return *puzzle_of_quest("q_statue");
}

// Gives a reference, so a swap through it changes the board itself. The column comes first, as in
// the grids.
std::uint8_t& stone(int column, int row) {
    return statue.stones[static_cast<size_t>(column)][static_cast<size_t>(row)];
}
std::uint8_t goal(int column, int row) {
    return statue_goal[static_cast<size_t>(column)][static_cast<size_t>(row)];
}

// Swaps only move stones about, so the single special stone of the start grid is kept. Should
// there be none, the middle cell (2, 2) is given.
std::pair<int, int> special_cell() {
    for (int column = 0; column < side; ++column) {
        for (int row = 0; row < side; ++row) {
            if (stone(column, row) == special) return {column, row};
        }
    }
    return {side / 2, side / 2};
}

void draw_on_cell(const std::string& picture, int column, int row, int alpha, int kind,
                  float scale) {
    resources::DrawImageEx(picture, resources::WithAlpha(0xFFFFFFFF, alpha), kind,
                           statue_cell_x(column), statue_cell_y(row), 0, scale, scale);
}

// The faint goal under the stones, lit where a stone already lies right.
void draw_goal_mark(int column, int row, int alpha) {
    const std::uint8_t wanted = goal(column, row);
    if (wanted == 1 || wanted == 3) {
        const std::string mark = "p_pa" + std::to_string(wanted);
        draw_on_cell(mark, column, row, alpha, resources::blend_normal, 1.2f);
        // The same mark is added once more on top of itself, which brightens it.
        if (stone(column, row) == wanted)
            draw_on_cell(mark, column, row, alpha, resources::blend_additive, 1.2f);
    } else if (wanted == special) {
        draw_on_cell("p_p2", column, row, alpha, resources::blend_normal, 1.2f);
    }
}

// True when the pointer is on this cell of the band.
bool hover_cell(int column, int row, int alpha) {
    // The goal grid doubles as the map of the band: its zeros lie in the same cells as those of
    // the start grid, so a stone can never be swapped off the band.
    if (goal(column, row) == 0) return false;
    // The hit square is centred on the cell: column 0, row 0 has its centre at (384, 256) and
    // reaches from (352, 224) over 64 pixels each way.
    const float left = statue_cell_x(column) - 32, top = statue_cell_y(row) - 32;
    if (!gui::hit_rect(false, left, top, 64, 64)) return false;
    draw_on_cell("p_p0", column, row, alpha, resources::blend_normal, 1);
    // A running success timer locks the board, so a solved position cannot be spoiled during the
    // delay. Clicking the special stone itself plays the sound but swaps it with itself, changing
    // nothing.
    if (statue.success_timer == 0 && core::clicked && alpha == 255) {
        resources::sounds.PlaySound("move", false);
        const auto [special_column, special_row] = special_cell();
        std::swap(stone(column, row), stone(special_column, special_row));
    }
    return true;
}

// Called in every frame of the success delay, it throws one particle per grid cell, those off the
// band included, scattered about 25 pixels round the centre.
void celebrate() {
    for (int column = 0; column < side; ++column) {
        for (int row = 0; row < side; ++row) {
            effects::emit(particles(), "pflash", 0x66FF8855,
                          statue_cell_x(column) + core::Random(50) - 25.0f,
                          statue_cell_y(row) + core::Random(50) - 25.0f, core::Random(100) - 50.0f,
                          core::Random(100) - 50.0f, core::Random(10) / 10.0f, 256,
                          resources::blend_additive, 0, 0, false, false, 0);
        }
    }
}

// A spark runs from the special stone to the hovered cell, again and again.
void run_spark(int hovered_column, int hovered_row) {
    bool arrived = false;
    if (hovered_column >= 0) {
        const float x = statue_cell_x(hovered_column), y = statue_cell_y(hovered_row);
        const auto ff = static_cast<float>(core::frame_factor);
        // Each frame covers a share of the remaining way, so the spark slows as it nears the cell.
        // With a frame factor of 0.02 the share is a tenth: 64 pixels away becomes 57.6.
        statue.spark_x += (x - statue.spark_x) * 5 * ff;
        statue.spark_y += (y - statue.spark_y) * 5 * ff;
        // Easing only creeps up on its target, so being within 16 pixels on both axes counts as
        // arrival.
        arrived = std::fabs(x - statue.spark_x) < arrival_distance &&
                  std::fabs(y - statue.spark_y) < arrival_distance;
    }
    const auto [column, row] = special_cell();
    const float home_x = statue_cell_x(column), home_y = statue_cell_y(row);
    // Going home on arrival starts the next run; with no cell hovered the spark waits on the
    // special stone.
    if (hovered_column < 0 || arrived) {
        statue.spark_x = home_x;
        statue.spark_y = home_y;
    }
    // A spark at home leaves no trail. This also covers hovering over the special stone, where
    // arrival is immediate.
    if (std::trunc(statue.spark_x) == home_x && std::trunc(statue.spark_y) == home_y) return;
    effects::emit(particles(), "pflash", 0xFFFF8855, statue.spark_x, statue.spark_y,
                  (core::Random(100) - 50) / 10.0f, (core::Random(100) - 50) / 10.0f, 0.5f, 256,
                  resources::blend_additive, 0, 0, false, false, 0);
}

void test_win(int alpha) {
    if (count_success(statue_solved(), alpha, statue.success_timer))
        resources::sounds.PlaySound("sad", false);
}

}  // namespace

void reset_statue_board() {
    statue.success_timer = 0;
    // This is the centre of the middle cell, column 2, row 2.
    statue.spark_x = 512;
    statue.spark_y = 384;
    effects::clear_particles(particles());
}

float statue_cell_x(int column) {
    return 384 + 64 * static_cast<float>(column);
}

float statue_cell_y(int row) {
    return 256 + 64 * static_cast<float>(row);
}

// The whole grids are compared; the cells off the band are 0 in both and never decide it.
bool statue_solved() {
    return statue.stones == statue_goal;
}

void statue_frame() {
    if (take_fresh_board()) reset_statue_board();
    const int alpha = window_alpha(info());
    resources::DrawImageEx("p_board", resources::WithAlpha(0xFFFFFFFF, alpha),
                           resources::blend_normal, 512, 384, 0, 1, 1);
    int hovered_column = -1, hovered_row = -1;
    for (int column = 0; column < side; ++column) {
        for (int row = 0; row < side; ++row) {
            draw_goal_mark(column, row, alpha);
            if (hover_cell(column, row, alpha)) {
                hovered_column = column;
                hovered_row = row;
            }
            // Read after hover_cell, so a clicked cell already shows the stone it has just
            // received.
            const std::uint8_t here = stone(column, row);
            if (here != 0)
                draw_on_cell("p_p" + std::to_string(here), column, row, alpha,
                             resources::blend_normal, 1);
        }
    }
    if (statue.success_timer > 0) celebrate();
    run_spark(hovered_column, hovered_row);
    effects::set_frame_time(particles(), static_cast<float>(core::frame_factor));
    effects::process(particles());
    test_win(alpha);
    if (alpha == 255 && statue.success_timer > StatuePuzzle::success_delay_ms) {
        // Zeroed before completing, because the stones stay solved and an old value would complete
        // the puzzle again in the next frame.
        statue.success_timer = 0;
        complete_puzzle(info());
    }
}

}  // namespace puzzles
