/*
 * Turns on driven mode and passes scripted input, clock steps and drawing switches on to the
 * engine's shared state and its inject functions. It keeps no state of its own, so a setter's
 * value is in the shared state as soon as it returns.
 */
#include "engine/headless.h"

#include "engine/internal.h"

namespace engine::headless {

void enable(const Options& options) {
    detail::State& s = detail::state();
    // A real window is driven but not headless; enabled() reports `driven`, so it is true in both
    // modes.
    s.headless = !options.real_window;
    s.driven = true;
    s.headless_options = options;
    s.windowed_w = options.window_width;
    s.windowed_h = options.window_height;
    // Focus events are ignored in a driven run, so the window has to start out active here.
    s.window_active = true;
}

bool enabled() {
    return detail::state().driven;
}

void set_frame_ms(double ms) {
    detail::state().headless_options.frame_ms = ms;
}
double frame_ms() {
    return detail::state().headless_options.frame_ms;
}
void advance_clock(double ms) {
    detail::advance_virtual_clock(ms);
}

void mouse_move(int x, int y) {
    detail::inject_mouse_logical(x, y);
}
void mouse_move_window(int x, int y) {
    detail::inject_mouse_window(x, y);
}
void mouse_press(int button) {
    detail::inject_button(button, true);
}
void mouse_release(int button) {
    detail::inject_button(button, false);
}
void key_press(int code) {
    detail::inject_key(code, true);
}
void key_release(int code) {
    detail::inject_key(code, false);
}
void type_text(const std::string& utf8) {
    detail::inject_text(utf8);
}
void backspace() {
    detail::inject_backspace();
}
void set_window_active(bool active) {
    detail::state().window_active = active;
}
void set_rasterising(bool on) {
    detail::state().rasterise_screen = on;
}
void set_smoothing(bool on) {
    detail::state().smooth_screen = on;
}
bool rasterising() {
    return detail::state().rasterise_screen;
}

}  // namespace engine::headless
