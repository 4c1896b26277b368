#pragma once
// Opening the hidden-object close-up over the frozen scene, from a spot in the scene or from
// a listed spot of the scene-wide search.
namespace level {

// Plays "zoomed_ho_click" unless "wnd_ho" is already on screen, freezes the scene, shows
// "wnd_ho" and hides "wnd_game" and "wnd_mes". The list must be loaded first.
void open_closeup_window();

}  // namespace level
