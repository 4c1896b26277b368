/*
 * Runs the tile puzzle one frame at a time: lazer_frame deals when asked, then lets each cell take
 * a click and draws it. Two clicks swap two entries of tiles, and comparing tiles with lazer_goal
 * decides both the glitter of single cells and the win. A solved board starts success_timer, which
 * stops further swaps, turns on the stream from the centre and, after its delay, completes the
 * puzzle. Clicks, particles and completion wait until the window is fully opaque, with alpha at
 * 255.
 */
#include "puzzles/lazer_puzzle.h"

#include <string>

#include "core/frame_state.h"
#include "core/random.h"
#include "effects/particle_systems.h"
#include "engine/app.h"
#include "gui/hit_tests.h"
#include "puzzles/centre_stream.h"
#include "puzzles/puzzle_flow.h"
#include "puzzles/puzzle_table.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/sounds.h"

namespace puzzles {

LazerPuzzle lazer;

namespace {

constexpr double glow_interval_ms = 20;
// These must equal the steps of 100 and 80 in lazer_cell_x and lazer_cell_y, so that the click
// areas cover the grid without gaps or overlap.
constexpr float cell_width = 100, cell_height = 80;
constexpr resources::TColour outline_colour = 0xFF6ACDB9;
constexpr resources::TColour section_colour = 0xFF253728;

effects::TParticleSystem& particles() {
    return *effects::particle_systems[lazer_particles];
}

const PuzzleInfo& info() {
    return *puzzle_of_quest("q_lazer");
}

// The cell functions give centres, hence the half sizes: cell 0 reaches from (362, 224) to (462,
// 304).
bool cell_hovered(int cell) {
    return gui::mouse_in_rect(lazer_cell_x(cell) - cell_width / 2,
                              lazer_cell_y(cell) - cell_height / 2, cell_width, cell_height);
}

// The first click selects a tile, the next swaps the selected one with the tile under it;
// a solved path takes selections but no more swaps.
void take_click(int cell, int alpha) {
    if (!core::clicked || alpha != 255 || !cell_hovered(cell)) return;
    // Clicking the selected tile again swaps it with itself, which changes nothing but drops the
    // selection.
    if (lazer.success_timer == 0 && lazer.selected >= 0) {
        std::swap(lazer.tiles[static_cast<size_t>(lazer.selected)],
                  lazer.tiles[static_cast<size_t>(cell)]);
        lazer.selected = -1;
        // The click is used up, so no later cell in this frame's loop can take it as a new
        // selection.
        core::clicked = false;
        resources::sounds.PlaySound("move", false);
        return;
    }
    lazer.selected = cell;
}

void draw_tile(int cell, int alpha) {
    const float x = lazer_cell_x(cell), y = lazer_cell_y(cell);
    const resources::TColour white = resources::WithAlpha(0xFFFFFFFF, alpha);
    resources::DrawImageEx("p_fishka", white, resources::blend_normal, x, y, 0, 1, 1);
    // The picture follows the section number, not the cell: a tile holding 9 draws "p_mtrail9"
    // wherever it lies.
    const std::string section = "p_mtrail" + std::to_string(lazer.tiles[static_cast<size_t>(cell)]);
    // A glowing outline, then the section itself.
    const resources::TColour outline = resources::WithAlpha(outline_colour, alpha);
    // Four copies, each shifted by one pixel, leave a rim when the darker section is drawn over
    // them; drawn later, they would cover it.
    for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        resources::DrawImageEx(section, outline, resources::blend_normal,
                               x + static_cast<float>(dx), y + static_cast<float>(dy), 0, 0.6f,
                               0.6f);
    }
    resources::DrawImageEx(section, resources::WithAlpha(section_colour, alpha),
                           resources::blend_normal, x, y, 0, 0.6f, 0.6f);
    if (lazer.selected == cell)
        resources::DrawImageEx("p_sel", white, resources::blend_normal, x, y, 0, 1, 1);
}

// One spark per call for each tile in place. A fresh deal shows none, since lazer_start and
// lazer_goal differ in every cell.
void glitter_in_place() {
    for (int cell = 0; cell < LazerPuzzle::cell_count; ++cell) {
        if (!lazer_in_place(cell)) continue;
        effects::emit(particles(), "pflash", 0xFF1155FF,
                      lazer_cell_x(cell) + core::Random(20) - 10.0f,
                      lazer_cell_y(cell) + core::Random(20) - 10.0f, core::Random(100) - 50.0f,
                      core::Random(100) - 50.0f, core::Random(10) / 10.0f, 256,
                      resources::blend_additive, 0, 0, true, false, 0);
    }
}

void particles_step(int alpha) {
    if (alpha != 255) return;
    const double now = engine::time_ms();
    // New sparks come at most once in 20 ms and not while frame_factor is 0, but the particles
    // already there are still processed every frame.
    if (now - lazer.last_glow_ms >= glow_interval_ms && core::frame_factor != 0) {
        lazer.last_glow_ms = now;
        // The timer is the one left by the last frame, because test_win runs after this step.
        if (lazer.success_timer > 0) stream_from_centre(particles(), 0x111177FF);
        glitter_in_place();
    }
    effects::set_frame_time(particles(), static_cast<float>(core::frame_factor));
    effects::process(particles());
}

// The sound depends on the result of count_success and not on lazer_solved, which stays true in
// every frame of the wait.
void test_win(int alpha) {
    if (count_success(lazer_solved(), alpha, lazer.success_timer))
        resources::sounds.PlaySound("magic", false);
}

}  // namespace

// The selection must go too, or the first click on the new board would swap with a tile chosen on
// the old one. A last_glow_ms of 0 lets the glitter start without a wait.
void deal_lazer_board() {
    lazer.tiles = lazer_start;
    lazer.selected = -1;
    lazer.last_glow_ms = 0;
    lazer.success_timer = 0;
    effects::clear_particles(particles());
}

// Cells count along the rows: cell 7 is in column 1 of row 2, so its centre is (512, 424).
float lazer_cell_x(int cell) {
    return 412 + 100 * static_cast<float>(cell % LazerPuzzle::columns);
}

float lazer_cell_y(int cell) {
    return 264 + 80 * static_cast<float>(cell / LazerPuzzle::columns);
}

// Cell 0, for example, wants section 2, which the deal puts in cell 2.
bool lazer_in_place(int cell) {
    return lazer.tiles[static_cast<size_t>(cell)] == lazer_goal[static_cast<size_t>(cell)];
}

bool lazer_solved() {
    return lazer.tiles == lazer_goal;
}

void lazer_frame() {
    if (take_fresh_board()) deal_lazer_board();
    const int alpha = window_alpha(info());
    resources::DrawImageEx("p_board", resources::WithAlpha(0xFFFFFFFF, alpha),
                           resources::blend_normal, 512, 384, 0, 1, 1);
    for (int cell = 0; cell < LazerPuzzle::cell_count; ++cell) {
        // The click comes before the drawing, so the clicked cell shows its new tile at once; a
        // partner with a lower number is already drawn and follows in the next frame.
        take_click(cell, alpha);
        draw_tile(cell, alpha);
    }
    particles_step(alpha);
    test_win(alpha);
    if (alpha == 255 && lazer.success_timer > LazerPuzzle::success_delay_ms) {
        // Cleared before completing, so the next frame does not find the delay already passed and
        // complete the puzzle again.
        lazer.success_timer = 0;
        complete_puzzle(info());
    }
}

}  // namespace puzzles
