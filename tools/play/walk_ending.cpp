// The last chapter's ending: each caption clicked away once it is on screen, then the
// continue button under the credits, back to the main menu.
#include <cmath>

#include "core/frame_state.h"
#include "core/screen_sequence.h"
#include "frontend/ending.h"
#include "gui/element_list.h"
#include "walk_steps.h"

namespace play {

namespace {

using frontend::ending;

constexpr int caption_count = 10;
// The last captions wait for the short scene after the eighth; the credits take a while to
// fade in.
constexpr double scene_wait = 60;

// A caption is in its box and not yet leaving: the ninth and tenth show only once the first
// piece has spun half out.
bool caption_up() {
    if (!ending.arrived || ending.caption_leaving || ending.step >= caption_count) return false;
    return ending.step < 8 || std::lround(ending.dn1_fade) == 1;
}

void click_captions(Walker& walker) {
    walker.wait_for(
        "the next caption of the ending", scene_wait,
        [] { return caption_up() || ending.step >= caption_count; },
        [] { return "caption " + std::to_string(ending.step + 1); });
    walker.then([&walker] {
        if (ending.step >= caption_count) return true;
        const int step = ending.step;
        walker.first([&walker, step] {
            click_at(walker, {512, 384});
            walker.wait_for(
                "caption " + std::to_string(step + 1) + " to go", usual,
                [step] { return ending.step > step; }, mode_and_windows);
            click_captions(walker);
        });
        return true;
    });
}

}  // namespace

bool on_main_menu() {
    return core::screen_state == core::state_menu && opacity("wnd_menu") == 255 &&
           !shown("wnd_level") && !shown("demo_lazer");
}

void plan_ending(Walker& walker) {
    walker.wait_for(
        "the ending", usual, [] { return opacity("demo_lazer") == 255; }, mode_and_windows);
    click_captions(walker);
    walker.wait_for(
        "the continue button under the credits", scene_wait,
        [] { return gui::element_named("btn_cdemo10").visible; }, mode_and_windows);
    walker.click([](int& x, int& y) {
        const Point button = control_centre("btn_cdemo10");
        x = button.x;
        y = button.y;
        return true;
    });
    walker.wait_for("the main menu after the ending", usual, on_main_menu, mode_and_windows);
}

}  // namespace play
