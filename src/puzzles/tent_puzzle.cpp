/*
 * Runs the spot-the-difference board. Each frame draws the plain picture, the lens view over it,
 * the counter and the rings, then the lens rim, and ends with the completion test. The only state
 * kept between frames is which differences are found; the lens is worked out anew from the
 * pointer. The test comes after the click handling, so the seventh find completes the puzzle in
 * the same frame, with no success delay.
 */
#include "puzzles/tent_puzzle.h"

#include <string>

#include "core/frame_state.h"
#include "gui/hit_tests.h"
#include "puzzles/puzzle_flow.h"
#include "puzzles/puzzle_table.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/fonts.h"
#include "resources/geometry.h"
#include "resources/loc_tables.h"
#include "resources/sounds.h"

namespace puzzles {

TentPuzzle tent;

namespace {

// The picture's extent: 600 x 500 round the screen's centre.
constexpr float lens_left = 212, lens_top = 134, lens_width = 600, lens_height = 500;

const PuzzleInfo& info() {
    return *puzzle_of_quest("q_tent");
}

float mouse_x() {
    return static_cast<float>(core::mouse_x);
}
float mouse_y() {
    return static_cast<float>(core::mouse_y);
}

bool over_picture() {
    return gui::hit_rect(false, lens_left, lens_top, lens_width, lens_height);
}

// With the pointer at (512, 384) the lens is centred on (492, 352), so its corner is at (444,
// 304), and the source square starts at (232, 220). The altered picture is thus read as if its own
// corner lay at (212, 84) on the screen.
void draw_lens_view(int alpha) {
    const TentLensView view = tent_lens_view(mouse_x(), mouse_y());
    resources::DrawImagePartEx("p_pic2", view.source_x, view.source_y, view.centre_x, view.centre_y,
                               tent_lens_size, tent_lens_size, 0,
                               resources::WithAlpha(0xFFFFFFFF, alpha), resources::blend_normal);
}

// Kept apart from the view so that it can be drawn after the rings, which then lie under the rim
// but over the altered picture.
void draw_lens_rim(int alpha) {
    const TentLensView view = tent_lens_view(mouse_x(), mouse_y());
    resources::DrawImageEx("p_sel3", resources::WithAlpha(0x44FFFFFF, alpha),
                           resources::blend_additive, view.centre_x, view.centre_y, 0, 1, 1);
    resources::DrawImageEx("p_sel2", resources::WithAlpha(0xFFFFFFFF, alpha),
                           resources::blend_normal, view.centre_x, view.centre_y, 0, 1, 1);
}

void draw_shadowed(const std::string& text, float x, float y, resources::TColourPair colours,
                   float alpha) {
    resources::TAsphyreFont* font = resources::Font(resources::fonts, resources::font_3);
    // Without the font the text is left out and the rest of the board works on.
    if (!font) return;
    font->scale = 1;
    // The black copy goes first, one pixel right and down, so the coloured text lies over it.
    resources::DrawText(font, {x + 1, y + 1}, text, resources::ColourPair1(0xFF000000), alpha);
    resources::DrawText(font, {x, y}, text, colours, alpha);
}

void draw_counter(int alpha) {
    const float a = static_cast<float>(alpha) / 255;
    draw_shadowed(resources::loc_strings.Get("diff_found"), 452, 624,
                  resources::ColourPair(0xFFFFFFFF, 0xFFAA8833), a);
    // The total is written out here, while the win test uses the size of tent_differences; a
    // change to that list needs both.
    draw_shadowed(std::to_string(tent_found_count()) + "/7", 417, 624,
                  resources::ColourPair1(0xFFFFFFFF), a);
}

// A click anywhere within reach of a difference finds it, lens or no lens.
void find_and_mark(int alpha) {
    const resources::TColour ring = resources::WithAlpha(0xFFFFFFFF, alpha);
    for (size_t i = 0; i < tent_differences.size(); ++i) {
        const auto x = static_cast<float>(tent_differences[i].x);
        const auto y = static_cast<float>(tent_differences[i].y);
        const bool near =
            resources::point_distance(mouse_x(), mouse_y(), x, y) < TentPuzzle::hit_radius;
        // The distance must be below 24, and the closest two differences are about 92 pixels
        // apart, so one click finds at most one. Those already found are passed over and play no
        // second sound.
        if (near && core::clicked && alpha == 255 && !tent.found[i]) {
            resources::sounds.PlaySound("item", false);
            tent.found[i] = true;
        }
        // Tested after the click, so a new find gets its ring at once.
        if (tent.found[i])
            resources::DrawImageEx("p_sel", ring, resources::blend_normal, x - 16, y - 28, 0, 1, 1);
    }
}

}  // namespace

void deal_tent_board() {
    tent.found = {};
}

int tent_found_count() {
    int count = 0;
    for (const bool found : tent.found)
        count += found;
    return count;
}

void tent_frame() {
    if (take_fresh_board()) deal_tent_board();
    const int alpha = window_alpha(info());
    resources::DrawImageEx("p_pic1", resources::WithAlpha(0xFFFFFFFF, alpha),
                           resources::blend_normal, 512, 384, 0, 1, 1);
    const bool lens = over_picture();
    if (lens) draw_lens_view(alpha);
    draw_counter(alpha);
    find_and_mark(alpha);
    bool solved = alpha == 255 && tent_found_count() == static_cast<int>(tent_differences.size());
    if (lens) draw_lens_rim(alpha);
    // skipped() wants a success timer to push forward; this puzzle has none, so a throwaway value
    // is passed and only the answer is used.
    float no_timer = 0;
    if (skipped(no_timer)) solved = true;
    if (solved && alpha == 255) complete_puzzle(info());
}

}  // namespace puzzles
