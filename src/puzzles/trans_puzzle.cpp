/*
 * Runs a picture cut into square tiles that stay in place and are turned by clicks until all are
 * upright. Each tile has a whole count of quarter turns, which decides the win, and a drawn turn
 * that eases after it and decides when the tile lights up. A frame draws the shadows, turns and
 * draws the tiles, lifts the hovered one, feeds the glow, and only then tests for the win. The
 * success timer locks the tiles once solved and starts the glow of the whole picture until the
 * delay has passed.
 */
#include "puzzles/trans_puzzle.h"

#include <cmath>
#include <string>

#include "core/frame_state.h"
#include "core/random.h"
#include "effects/particle_systems.h"
#include "engine/app.h"
#include "puzzles/puzzle_flow.h"
#include "puzzles/puzzle_table.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/sounds.h"

namespace puzzles {

TransPuzzle trans;

namespace {

constexpr int particles_of_trans = 11;
constexpr double glow_interval_ms = 50;
constexpr int bursts_per_rest = 10;
constexpr resources::TColour glow_colour = 0xFF1155FF;
constexpr resources::TColour square_colour = 0xFF11AAFF;

effects::TParticleSystem& particles() {
    return *effects::particle_systems[particles_of_trans];
}

const PuzzleInfo& info() {
    return *puzzle_of_quest("q_trans");
}

float centre_x(int column) {
    return TransPuzzle::board_left + TransPuzzle::cell_size * (static_cast<float>(column) + 0.5f);
}
float centre_y(int row) {
    return TransPuzzle::board_top + TransPuzzle::cell_size * (static_cast<float>(row) + 0.5f);
}
// The angle is in degrees, 90 for each quarter turn and negative: a drawn turn of 1.5 gives -135.
float drawn_angle(const TransCell& cell) {
    return -90 * cell.shown;
}
// Each tile has its own particle picture, row before column: row 2, column 1 is "p_s21".
std::string tile_particle(int row, int column) {
    return "p_s" + std::to_string(row) + std::to_string(column);
}

// Borders excluded: a click on the line between two tiles turns neither.
bool pointer_inside(int row, int column) {
    const float left =
        TransPuzzle::board_left + TransPuzzle::cell_size * static_cast<float>(column);
    const float top = TransPuzzle::board_top + TransPuzzle::cell_size * static_cast<float>(row);
    const auto x = static_cast<float>(core::mouse_x);
    const auto y = static_cast<float>(core::mouse_y);
    return x > left && x < left + TransPuzzle::cell_size && y > top &&
           y < top + TransPuzzle::cell_size;
}

// The tile's piece of the picture, or of its glowing form.
void draw_piece(const char* picture, int row, int column, resources::TColour colour) {
    // The source square is taken from the tile's own place in the picture, so only the angle can
    // be wrong, never the position.
    const TransCell& cell = trans.cell(row, column);
    resources::DrawImagePartEx(picture, TransPuzzle::cell_size * static_cast<float>(column),
                               TransPuzzle::cell_size * static_cast<float>(row), centre_x(column),
                               centre_y(row), TransPuzzle::cell_size, TransPuzzle::cell_size,
                               drawn_angle(cell), colour, resources::blend_normal);
}

void draw_on_cell(const char* picture, int row, int column, resources::TColour colour) {
    resources::DrawImageEx(picture, colour, resources::blend_normal, centre_x(column),
                           centre_y(row), drawn_angle(trans.cell(row, column)), 1, 1);
}

// Draws every tile, turning the one clicked; gives the hovered cell's index or -1.
int draw_tiles(int alpha, resources::TColour colour) {
    const auto frame_factor = static_cast<float>(core::frame_factor);
    int hovered = -1;
    for (int row = 0; row < TransPuzzle::side; ++row) {
        for (int column = 0; column < TransPuzzle::side; ++column) {
            TransCell& cell = trans.cell(row, column);
            if (pointer_inside(row, column)) {
                // Row and column are packed into one index, which draw_lifted splits again by
                // division and remainder.
                hovered = row * TransPuzzle::side + column;
                // Turns are taken only at full opacity and before the board is solved, so the
                // finished picture cannot be broken during the delay.
                if (core::clicked && alpha == 255 && trans.success_timer == 0) {
                    resources::sounds.PlaySound("select", false);
                    resources::sounds.PlaySound("move", false);
                    // The count only grows here and is not wrapped at 4; going back from 3 to 0
                    // would make the drawn turn swing the long way round.
                    ++cell.turns;
                }
            }
            // The drawn turn closes a share of the gap each frame. With a count of 4, a drawn turn
            // of 3 and a frame factor of 0.02 it becomes 3.1, an angle of -279 degrees.
            cell.shown += (static_cast<float>(cell.turns) - cell.shown) * 5 * frame_factor;
            draw_piece("p_board", row, column, colour);
            // Tested after the easing step, so the glowing form appears in the very frame the tile
            // comes to rest.
            if (trans_cell_upright(cell)) draw_piece("p_board1", row, column, colour);
            draw_on_cell("p_tile", row, column, colour);
        }
    }
    return hovered;
}

// The tile under the pointer lies over the others, lifted on a double shadow.
void draw_lifted(int index, resources::TColour colour) {
    // Only drawing happens here; the click was already handled in draw_tiles, and the second pass
    // must not turn the tile again.
    const int row = index / TransPuzzle::side;
    const int column = index % TransPuzzle::side;
    draw_on_cell("p_shadow", row, column, colour);
    draw_on_cell("p_shadow", row, column, colour);
    draw_piece("p_board", row, column, colour);
    if (trans_cell_upright(trans.cell(row, column))) draw_piece("p_board1", row, column, colour);
}

// The divisor sets the spread: 100 keeps the drift within about half a unit either way, 5 lets it
// reach about ten.
float small_drift(float divisor) {
    return static_cast<float>(core::Random(100) - 50) / divisor;
}

// The sparkle field counts the bursts since the tile came upright. It stops at ten, and turning
// the tile away sets it back to 0, so the glow plays again at the next return.
void glow_tile(int row, int column) {
    TransCell& cell = trans.cell(row, column);
    if (!trans_cell_upright(cell)) {
        cell.sparkle = 0;
        return;
    }
    if (cell.sparkle >= bursts_per_rest) return;
    // The bursts fade out: t falls from 9 to 0, taking the two values passed below from 2.8 to 1
    // and from 416 to 128.
    const auto t = static_cast<float>(9 - cell.sparkle);
    effects::emit(particles(), tile_particle(row, column), glow_colour, centre_x(column),
                  centre_y(row), small_drift(100), small_drift(100), t / 5 + 1, 32 * t + 128,
                  resources::blend_additive, 0, 0, true, false, 0);
    ++cell.sparkle;
    // The sound belongs to the first burst only. After the win it stays silent, since test_win has
    // already played it once for the whole board.
    if (cell.sparkle == 1 && trans.success_timer == 0) resources::sounds.PlaySound("eff1", false);
}

// While the solved picture waits, every tile bursts and the whole picture glows.
void glow_solved_tile(int row, int column) {
    effects::emit(particles(), tile_particle(row, column), glow_colour, centre_x(column),
                  centre_y(row), small_drift(5), small_drift(5), 1, 256, resources::blend_additive,
                  0, 0, true, false, 0);
    effects::emit(particles(), "p_sq", square_colour, centre_x(column), centre_y(row),
                  small_drift(100), small_drift(100), 8 + core::Random(10) / 100.0f, 256,
                  resources::blend_additive, 0, 0, false, false, 0);
}

void glow_step(int alpha) {
    const double now = engine::time_ms();
    // The glow is paced by the clock and not by frames: steps are more than 50 ms apart, so ten
    // bursts take over 450 ms at any frame rate. A frame factor of 0 adds no particles.
    if (alpha != 255 || now - trans.last_sparkle_ms <= glow_interval_ms || core::frame_factor == 0)
        return;
    trans.last_sparkle_ms = now;
    for (int row = 0; row < TransPuzzle::side; ++row) {
        for (int column = 0; column < TransPuzzle::side; ++column)
            glow_tile(row, column);
    }
    if (trans.success_timer <= 0) return;
    for (int row = 0; row < TransPuzzle::side; ++row) {
        for (int column = 0; column < TransPuzzle::side; ++column)
            glow_solved_tile(row, column);
    }
}

void test_win(int alpha) {
    // Passes only in the frame the board turns solved, so the restart below happens once and a
    // skip goes without it.
    if (!count_success(trans_solved(), alpha, trans.success_timer)) return;
    // Starting every count again makes all tiles burst together, also those that had long finished
    // glowing.
    for (TransCell& cell : trans.cells)
        cell.sparkle = 0;
    resources::sounds.PlaySound("sad", false);
    resources::sounds.PlaySound("eff1", false);
}

}  // namespace

void deal_trans_board() {
    trans.success_timer = 0;
    // Particles left from an earlier board would otherwise go on glowing over the new one.
    effects::clear_particles(particles());
    // The drawn turn keeps its old value and swings round to the new count.
    for (TransCell& cell : trans.cells) {
        // With Random(3) giving 0 to 2, each count is 1, 2 or 3, so no tile starts upright and the
        // board is never dealt solved.
        cell.turns = 1 + core::Random(3);
        cell.sparkle = 0;
    }
}

// The count says where the tile is going, the rounded angle whether it has settled. With a count
// of 4, a drawn turn of 3.99 gives -359 and fails, while 3.997 rounds to -360 and passes.
bool trans_cell_upright(const TransCell& cell) {
    const long degrees = std::lround(drawn_angle(cell));
    return cell.turns % 4 == 0 && degrees % 90 == 0;
}

// Goes by the counts alone, so the win is registered at the last click while that tile is still
// swinging into place.
bool trans_solved() {
    for (const TransCell& cell : trans.cells) {
        if (cell.turns % 4 != 0) return false;
    }
    return true;
}

void trans_frame() {
    if (take_fresh_board()) deal_trans_board();
    const int alpha = window_alpha(info());
    const resources::TColour colour = resources::WithAlpha(0xFFFFFFFF, alpha);
    // All shadows are drawn before any tile, so none falls across a neighbour.
    for (int row = 0; row < TransPuzzle::side; ++row) {
        for (int column = 0; column < TransPuzzle::side; ++column)
            draw_on_cell("p_shadow", row, column, colour);
    }
    const int hovered = draw_tiles(alpha, colour);
    // Drawn after the whole board, as tiles later in the loop would otherwise cover the lifted
    // one.
    if (hovered >= 0 && alpha == 255) draw_lifted(hovered, colour);
    glow_step(alpha);
    effects::set_frame_time(particles(), static_cast<float>(core::frame_factor));
    effects::process(particles());
    test_win(alpha);
    if (trans.success_timer >= TransPuzzle::success_delay_ms) {
        // Zeroed before completing, as the tiles stay solved and a value past the delay would
        // complete the puzzle again in the next frame.
        trans.success_timer = 0;
        complete_puzzle(info());
    }
}

}  // namespace puzzles
