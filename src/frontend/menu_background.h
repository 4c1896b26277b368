#pragma once
// The desk behind every menu screen: the table with its film streaks and flashes, the book
// with the chapter picture, and the main menu's title, greeting and fire.
namespace frontend {

extern float menu_phase;       // radians: the title's bob
extern double menu_last_emit;  // engine milliseconds of the last fire emission

// Every menu frame, before the windows.
void draw_menu_background();

}  // namespace frontend
