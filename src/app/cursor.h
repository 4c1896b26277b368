#pragma once
// The game's own mouse cursor, drawn last in the menus and in the game, with its press
// offset, click sound and click sparks.
namespace app {

extern bool cursor_press;
extern double cursor_press_start;  // engine milliseconds
extern float cursor_offset;        // 0 to 5 pixels
extern bool system_cursor_shown;

void draw_cursor();

}  // namespace app
