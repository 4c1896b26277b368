/*
 * Runs the bottle puzzle one frame at a time: bottle2_frame deals a new board when asked, draws
 * the scene and takes the clicks while drawing. A click on a bottle appends its colour to
 * measures, and the tap empties them. The recipe card, the ticks, the flask and the win test all
 * compare or show those same measures. Once the four are right, success_timer runs for a short
 * wait before the puzzle is completed. The window must be fully opaque, with alpha at 255, for
 * clicks, smoke and the win to count.
 */
#include "puzzles/bottle2_puzzle.h"

#include "core/frame_state.h"
#include "core/random.h"
#include "effects/particle_systems.h"
#include "engine/app.h"
#include "gui/hit_tests.h"
#include "puzzles/puzzle_flow.h"
#include "puzzles/puzzle_table.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/sounds.h"

namespace puzzles {

Bottle2Puzzle bottle2;

namespace {

constexpr double smoke_interval_ms = 20;
constexpr float flask_x = 492, flask_y = 562;
constexpr float tap_x = 612, tap_y = 582;

// The slot is dereferenced unchecked, so both particle systems must exist before the first frame
// or deal.
effects::TParticleSystem& pour_fx() {
    return *effects::particle_systems[bottle2_pour_particles];
}
effects::TParticleSystem& smoke_fx() {
    return *effects::particle_systems[bottle2_smoke_particles];
}

// Dereferenced unchecked as well: the puzzle table must have an entry for "q_bottle2".
const PuzzleInfo& info() {
    return *puzzle_of_quest("q_bottle2");
}

// A black outline one pixel round the picture.
void outline(const char* picture, int alpha, float x, float y) {
    const resources::TColour black = resources::WithAlpha(0xFF000000, alpha);
    for (const auto& [dx, dy] : {std::pair{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}})
        resources::DrawImageCentred(picture, black, resources::blend_silhouette, x + dx, y + dy);
}

// The glass goes first and the liquid is added over it. An empty slot passes colour 0, which is
// black and adds no light, so the bottle looks empty.
void draw_liquid(std::uint32_t colour, int alpha, float x, float y, float scale) {
    resources::DrawImageCentred("p_bot", resources::WithAlpha(0xFFFFFFFF, alpha),
                                resources::blend_normal, x, y, scale);
    resources::DrawImageCentred("p_liq", resources::WithAlpha(colour, alpha),
                                resources::blend_additive, x, y, scale);
}

// The caller makes sure that measure_count is below measure_limit, since the colour is stored at
// that index before the count goes up. What is kept is the colour, not the bottle's number; this
// works because the nine colours all differ and none is 0, the mark of an empty slot.
void pour(int bottle) {
    const std::uint32_t colour = bottle2_colours[static_cast<size_t>(bottle)];
    resources::sounds.PlaySound("blob", false);
    bottle2.measures[static_cast<size_t>(bottle2.measure_count++)] = colour;
    for (int i = 0; i < 51; ++i) {
        // The drops start 50 pixels above flask_y, spread to both sides of flask_x: 452 is 40 to
        // its left.
        effects::emit(pour_fx(), "pwater", colour, 452.0f + core::Random(80), 512,
                      core::Random(50) - 25.0f, core::Random(20) + 100.0f, core::Random(10) / 5.0f,
                      256, resources::blend_additive, 0, 0, false, false, 0);
    }
}

// Marked on the bottle once its slot of the recipe holds it.
bool bottle_in_its_slot(int bottle) {
    // Bottle 2, for example, is ticked while slot 0 holds 0x88FFFF00; the same colour poured into
    // another slot does not tick it.
    for (int slot = 0; slot < Bottle2Puzzle::measure_limit; ++slot) {
        if (bottle2_recipe[static_cast<size_t>(slot)] == bottle && bottle2_slot_right(slot))
            return true;
    }
    return false;
}

void bottles(int alpha) {
    for (int bottle = 0; bottle < static_cast<int>(bottle2_colours.size()); ++bottle) {
        const float x = bottle2_x(bottle), y = bottle2_y(bottle);
        // The areas of the two rows overlap in height, 134 to 314 and 254 to 434, but the rows are
        // shifted by 60 pixels, the width of an area. Neighbours therefore meet only at their
        // edges, and one click does not pour two bottles. Moving or widening the bottles has to
        // keep this.
        if (alpha == 255 && gui::mouse_in_rect(x - 30, y - 90, 60, 180)) {
            // A full flask takes nothing more until the tap empties it, which also keeps a right
            // mixture unchanged during the wait.
            if (core::clicked && bottle2.measure_count < Bottle2Puzzle::measure_limit) pour(bottle);
            outline("p_bot", alpha, x, y);
        }
        draw_liquid(bottle2_colours[static_cast<size_t>(bottle)], alpha, x, y, 1);
        if (bottle_in_its_slot(bottle))
            resources::DrawImageCentred("p_ok", resources::WithAlpha(0xFFFFFFFF, alpha),
                                        resources::blend_normal, x, y);
    }
}

void recipe_card(int alpha) {
    const resources::TColour white = resources::WithAlpha(0xFFFFFFFF, alpha);
    resources::DrawImageCentred("p_ub", white, resources::blend_normal, 320, 584);
    for (int slot = 0; slot < Bottle2Puzzle::measure_limit; ++slot) {
        // Four places 32 pixels apart, at 272, 304, 336 and 368, centred on the card at 320.
        const float x = 272 + 32 * static_cast<float>(slot);
        draw_liquid(bottle2.measures[static_cast<size_t>(slot)], alpha, x, 584, 0.4f);
        // An empty slot gets neither mark: it is not right, as no recipe colour is 0, and the
        // second test leaves it out of the wrong ones.
        if (bottle2_slot_right(slot)) {
            resources::DrawImageCentred("p_ok", white, resources::blend_normal, x, 584, 0.4f);
        } else if (bottle2.measures[static_cast<size_t>(slot)] != 0) {
            resources::DrawImageCentred("p_no", white, resources::blend_normal, x, 584, 0.4f);
        }
    }
}

void tap(int alpha) {
    if (alpha == 255 && gui::mouse_in_rect(542, 527, 140, 110)) {
        outline("p_tap", alpha, tap_x, tap_y);
        // A mixture that has come right stays in the flask while it clears.
        if (bottle2.measure_count > 0 && core::clicked && bottle2.success_timer == 0) {
            // Both must be cleared together: measure_count is the next index to fill, while the
            // drawing and the win test look at the colours alone.
            bottle2.measures = {};
            bottle2.measure_count = 0;
            resources::sounds.PlaySound("pour", false);
        }
    }
    resources::DrawImageCentred("p_tap", resources::WithAlpha(0xFFFFFFFF, alpha),
                                resources::blend_normal, tap_x, tap_y);
}

// Layer on layer, the liquids mix in the flask; a right mixture runs clear.
void flask(int alpha) {
    // Drawn in the order of pouring, so the latest measure lies on top. All layers turn the same
    // pale grey once the timer runs.
    for (const std::uint32_t measure : bottle2.measures) {
        if (measure == 0) continue;
        const std::uint32_t colour = bottle2.success_timer > 0 ? 0xAAAAAAAA : measure;
        resources::DrawImageCentred("p_mwat", resources::WithAlpha(colour, alpha),
                                    resources::blend_normal, flask_x, flask_y);
    }
    resources::DrawImageCentred("p_mbot", resources::WithAlpha(0xFFFFFFFF, alpha),
                                resources::blend_normal, flask_x, flask_y);
}

// A full flask of the wrong mixture smokes; the smoke stands still while it does not.
void smoke(bool solved, int alpha) {
    // The alpha test is needed besides solved, because bottle2_frame passes solved as false for as
    // long as the window is not opaque, even over a right mixture.
    if (solved || bottle2.measure_count != Bottle2Puzzle::measure_limit || alpha != 255) return;
    const double now = engine::time_ms();
    // One puff at most in a frame, and none while frame_factor is 0. With frames of 16 ms a puff
    // comes every second frame, as 16 is under the 20 ms interval and 32 is over it.
    if (now - bottle2.last_smoke_ms >= smoke_interval_ms && core::frame_factor != 0) {
        // Taking the present time, not the old time plus the interval, avoids a burst of late
        // puffs after a pause.
        bottle2.last_smoke_ms = now;
        // Each puff takes the colour of a random measure; the flask is full here, so none of the
        // four is 0.
        effects::emit(smoke_fx(), "psmoke", bottle2.measures[static_cast<size_t>(core::Random(4))],
                      442.0f + core::Random(100), flask_y, core::Random(40) - 20.0f,
                      core::Random(20) - 100.0f, core::Random(10) / 5.0f, 256,
                      resources::blend_additive, 0, 0, false, false, 0);
    }
    effects::set_frame_time(smoke_fx(), static_cast<float>(core::frame_factor));
    effects::process(smoke_fx());
}

}  // namespace

// last_smoke_ms may stay as it is, since an old time just lets the first puff come at once.
void deal_bottle2_board() {
    effects::clear_particles(pour_fx());
    effects::clear_particles(smoke_fx());
    bottle2.success_timer = 0;
    bottle2.measures = {};
    bottle2.measure_count = 0;
}

// Four bottles stand in the top row and five below: bottle 6 is the third of the lower row, at x =
// 272 + 240 = 512 and y = 344.
float bottle2_x(int bottle) {
    return bottle < 4 ? 332 + 120 * static_cast<float>(bottle)
                      : 272 + 120 * static_cast<float>(bottle - 4);
}

float bottle2_y(int bottle) {
    return bottle < 4 ? 224 : 344;
}

// The slot must be 0 to 3. Slot 1 asks for bottle 0, so it is right when it holds 0x88AAFF88.
bool bottle2_slot_right(int slot) {
    const int bottle = bottle2_recipe[static_cast<size_t>(slot)];
    return bottle2.measures[static_cast<size_t>(slot)] ==
           bottle2_colours[static_cast<size_t>(bottle)];
}

// measure_count need not be checked, because an empty slot never equals a recipe colour.
bool bottle2_mixed() {
    for (int slot = 0; slot < Bottle2Puzzle::measure_limit; ++slot) {
        if (!bottle2_slot_right(slot)) return false;
    }
    return true;
}

void bottle2_frame() {
    // The deal comes before any drawing or click, so the old board is neither shown nor played for
    // a frame.
    if (take_fresh_board()) deal_bottle2_board();
    const int alpha = window_alpha(info());
    resources::DrawImageCentred("p_pipe", resources::WithAlpha(0xFFFFFFFF, alpha),
                                resources::blend_normal, 512, 384);
    bottles(alpha);
    recipe_card(alpha);
    tap(alpha);
    flask(alpha);
    effects::set_frame_time(pour_fx(), static_cast<float>(core::frame_factor));
    effects::process(pour_fx());
    const bool mixed = alpha == 255 && bottle2_mixed();
    // The timer is passed by reference. tap and flask have already run, so they see its new value
    // in the next frame.
    count_success(mixed, alpha, bottle2.success_timer);
    smoke(mixed, alpha);
    if (alpha == 255 && bottle2.success_timer > Bottle2Puzzle::success_delay_ms) {
        // Back at 0, the timer has to pass the delay again before this branch could complete the
        // puzzle once more.
        bottle2.success_timer = 0;
        complete_puzzle(info());
    }
}

}  // namespace puzzles
