#pragma once
// The hidden-object close-up over the frozen scene: its picture with the entries of the
// close-up list, the thumbnails of the entries to find, and the spot's reward on completion.
namespace level {

// Plays "zoomed_ho_click" unless "wnd_ho" is already on screen, freezes the scene, shows
// "wnd_ho" and hides "wnd_game" and "wnd_mes". The list must be loaded first.
void open_closeup_window();
// The drawing handler of "wnd_ho": the close-up, its list, its finds and its completion.
void closeup_frame();
// The close button's handler, also run on completion: saves what is left of the list.
void close_closeup();

// The close-up's picture area, 800 by 600 and centred; entry positions start at its corner.
float closeup_left();
float closeup_top();

}  // namespace level
