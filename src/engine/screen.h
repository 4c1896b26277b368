#pragma once
#include <string>

namespace engine {

// Screen mode. Windowed: a w x h window. Full screen: the desktop's size. The logical screen
// set by set_logical_size is scaled into either with bars, and the mouse is mapped back.
void set_screen_options(int width, int height, int refresh, bool full_screen, bool vsync);
void set_logical_size(int width, int height);
int logical_width();
int logical_height();

// Switches the open screen between its window and full screen at the desktop's size, the
// logical screen letterboxed into either; before start it only sets the mode to open in.
// The headless screen takes the desktop's size in full screen, else its window's size.
void set_full_screen(bool on);
bool full_screen();
// Hears each switch made with Alt+Enter or F11.
void set_screen_mode_listener(void (*listener)(bool full_screen));

// A PNG picture for the window's icon, set when the window opens.
void set_window_icon(const std::string& png_path);
// F12 writes the logical screen's picture into this folder, created when missing, as a PNG
// named by the date and time, with a line in the log.
void set_screenshot_folder(const std::string& folder);

void set_caption(const std::string& caption);
void show_system_cursor(bool shown);

// Nested clip rectangles in logical pixels; the innermost rectangle is intersected with the
// ones around it.
void clip_push(int x, int y, int w, int h);
void clip_pop();

// 2D batch: begin clears the screen to black; flush submits pending geometry (before a
// texture that is drawn is deleted or read); end submits and presents. While a render
// target is selected, begin and end only submit.
void batch_begin();
void batch_flush();
void batch_end();

}  // namespace engine
