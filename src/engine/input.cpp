/*
 * Holds the mouse, key and typed-text state that the game polls. SDL events pass through
 * handle_event to the inject functions, which scripted input calls as well, so both sources obey
 * the same rules. The down flags follow the current state, while the pressed and released flags
 * stay set until mouse_clear or key_clear, so a click that begins and ends between two polls is
 * still seen. Typed text gathers in one buffer, which text_input_begin restarts.
 */
#include "engine/input.h"

#include <SDL.h>

#include <array>

#include "engine/internal.h"

namespace engine {
namespace {

constexpr int button_count = 3;
constexpr int key_count = 256;

struct InputState {
    int x = 0;
    int y = 0;
    bool in_bar = false;  // the pointer is over a letterbox bar
    std::array<bool, button_count> down{};
    std::array<bool, button_count> pressed{};
    std::array<bool, button_count> released{};
    std::array<bool, key_count> key_is_down{};
    std::array<bool, key_count> key_was_pressed{};
    std::string text;
    // Counted in characters, not bytes; a negative value means no limit.
    int text_max = -1;
};
InputState input;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9, and only C3
// counts, giving 1.
int utf8_length(const std::string& text) {
    int characters = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++characters;
    }
    return characters;
}

// Pops bytes up to and including a lead byte. For "aé" (61 C3 A9) it removes A9, then C3, and
// stops with "a" left. An empty string stays empty.
void drop_last_character(std::string& text) {
    while (!text.empty()) {
        unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

// The left and right keys of a modifier share one code, as do both Enter keys. 0 stands for a key
// without a code, which handle_event does not inject.
int key_code_of(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE: return KEY_ESCAPE;
        case SDL_SCANCODE_BACKSPACE: return KEY_BACKSPACE;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return KEY_ENTER;
        case SDL_SCANCODE_SPACE: return KEY_SPACE;
        case SDL_SCANCODE_F11: return KEY_F11;
        case SDL_SCANCODE_F12: return KEY_F12;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return KEY_SHIFT;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT: return KEY_ALT;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: return KEY_CTRL;
        default: return 0;
    }
}

int button_of(Uint8 sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT: return MOUSE_LEFT;
        case SDL_BUTTON_RIGHT: return MOUSE_RIGHT;
        case SDL_BUTTON_MIDDLE: return MOUSE_MIDDLE;
        default: return -1;
    }
}

// Mouse events may carry coordinates already converted by the renderer; the mouse state
// always holds plain window pixels, which our own letterbox mapping expects.
void follow_window_mouse() {
    int wx = 0;
    int wy = 0;
    SDL_GetMouseState(&wx, &wy);
    detail::inject_mouse_window(wx, wy);
}

// A driven window takes its mouse, its keys and whether it has the focus from the driver
// alone, so that another window on the display never pauses it.
bool from_the_player(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT: return true;
        default: return false;
    }
}

void handle_event(const SDL_Event& event) {
    detail::State& s = detail::state();
    // SDL_QUIT is not among the player's events, so a driven window can still be closed.
    if (s.driven && from_the_player(event)) return;
    switch (event.type) {
        case SDL_QUIT: detail::request_stop(); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) s.window_active = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) s.window_active = false;
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) s.window_active = false;
            // Some desktops restore a window without telling it of the focus again.
            if (event.window.event == SDL_WINDOWEVENT_RESTORED && s.window) {
                // Asks SDL for the actual focus, since a restored window need not have it.
                s.window_active = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_INPUT_FOCUS) != 0;
            }
            break;
        case SDL_MOUSEMOTION: follow_window_mouse(); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The position comes first, because inject_button decides by the `in_bar` flag that
            // this call updates.
            follow_window_mouse();
            int button = button_of(event.button.button);
            if (button >= 0) detail::inject_button(button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = event.type == SDL_KEYDOWN;
            // Repeats are let through here, so holding Backspace keeps deleting text. The key
            // itself is injected below without repeats, so key_pressed sees one press however long
            // it is held.
            if (down && event.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) {
                detail::inject_backspace();
            }
            int code = key_code_of(event.key.keysym.scancode);
            if (code != 0 && !(down && event.key.repeat)) detail::inject_key(code, down);
            break;
        }
        case SDL_TEXTINPUT: detail::inject_text(event.text.text); break;
        default: break;
    }
}

}  // namespace

namespace detail {

void poll_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle_event(event);
}

void inject_mouse_logical(int x, int y) {
    const State& s = state();
    // Positions off the screen stick to its edge: with a logical width of 1024, an x of 1500
    // becomes 1023 and -5 becomes 0.
    input.x = SDL_clamp(x, 0, s.logical_w - 1);
    input.y = SDL_clamp(y, 0, s.logical_h - 1);
    input.in_bar = false;
}

void inject_mouse_window(int wx, int wy) {
    int lx = 0;
    int ly = 0;
    bool inside = window_to_logical(wx, wy, lx, ly);
    inject_mouse_logical(lx, ly);
    // Must follow inject_mouse_logical, which resets the flag to false.
    input.in_bar = !inside;
}

void inject_button(int button, bool down) {
    if (button < 0 || button >= button_count) return;
    if (down) {
        // A press in a letterbox bar hits nothing.
        if (input.in_bar) return;
        input.down[button] = true;
        input.pressed[button] = true;
    } else {
        // A release counts only after an accepted press, so one begun in a bar gives neither half
        // of a click. The bar is not tested here: a drag that started on the screen can end over a
        // bar without leaving the button stuck down.
        if (input.down[button]) input.released[button] = true;
        input.down[button] = false;
    }
}

void inject_key(int code, bool down) {
    if (code <= 0 || code >= key_count) return;
    // A press that handle_desktop_key takes is recorded neither as pressed nor as down, so the
    // game does not see it. The Alt state is the one from earlier events, so scripted input has to
    // press Alt before the other key.
    if (down && handle_desktop_key(code, input.key_is_down[KEY_ALT])) return;
    if (down) input.key_was_pressed[code] = true;
    input.key_is_down[code] = down;
}

// Adds one whole character at a time, with its byte length taken from the lead byte, so the limit
// cannot split one. Text that fits in part is added in part: with a limit of 5, "abc" followed by
// "defg" gives "abcde".
void inject_text(const std::string& utf8) {
    for (size_t i = 0; i < utf8.size();) {
        size_t length = 1;
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        if (input.text_max < 0 || utf8_length(input.text) < input.text_max) {
            // substr stops at the end of the string, so a sequence cut short there is not read
            // past.
            input.text += utf8.substr(i, length);
        }
        i += length;
    }
}

void inject_backspace() { drop_last_character(input.text); }

}  // namespace detail

int mouse_x() { return input.x; }
int mouse_y() { return input.y; }

bool mouse_down(int button) {
    return button >= 0 && button < button_count && input.down[button];
}
bool mouse_pressed(int button) {
    return button >= 0 && button < button_count && input.pressed[button];
}
bool mouse_released(int button) {
    return button >= 0 && button < button_count && input.released[button];
}

// `down` is left alone: a button still held goes on reading as down, but no longer as newly
// pressed.
void mouse_clear() {
    input.pressed.fill(false);
    input.released.fill(false);
}

bool key_down(int code) { return code > 0 && code < key_count && input.key_is_down[code]; }
bool key_pressed(int code) {
    return code > 0 && code < key_count && input.key_was_pressed[code];
}
void key_clear() { input.key_was_pressed.fill(false); }

void text_input_begin(const std::string& initial, int max_length) {
    input.text = initial;
    input.text_max = max_length;
    // An initial text over the limit loses characters from its end until it fits.
    if (input.text_max >= 0) {
        while (utf8_length(input.text) > input.text_max) drop_last_character(input.text);
    }
    // SDL sends SDL_TEXTINPUT events only while text input is started. A headless run gets its
    // text through inject_text instead.
    if (!detail::state().headless && SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

const std::string& text_input() { return input.text; }

}  // namespace engine
