#pragma once
#include <string>

namespace engine {

enum MouseButton { MOUSE_LEFT = 0, MOUSE_RIGHT = 1, MOUSE_MIDDLE = 2 };

// Mouse position in logical pixels, kept inside the logical screen.
int mouse_x();
int mouse_y();
bool mouse_down(int button);
bool mouse_pressed(int button);   // since the last clear
bool mouse_released(int button);  // since the last clear
void mouse_clear();

// Key codes the game uses.
enum KeyCode {
    KEY_ESCAPE = 1,
    KEY_BACKSPACE = 14,
    KEY_ENTER = 28,
    KEY_SPACE = 57,
    KEY_F11 = 87,
    KEY_F12 = 88,
    KEY_SHIFT = 252,
    KEY_ALT = 253,
    KEY_CTRL = 254,
};
bool key_down(int code);
bool key_pressed(int code);  // since the last clear
void key_clear();

// The one text buffer: typed characters (and backspace) edit it while text input runs.
// max_length -1 means no limit (counted in characters).
void text_input_begin(const std::string& initial, int max_length);
const std::string& text_input();

}  // namespace engine
