#pragma once
// The game on the desktop: the window's icon, the screenshot folder, and full screen
// switched with the keys kept as the player's choice.
namespace app {

// After the data and per-user folders are known, before the screen opens.
void prepare_desktop();

// A switch made with the keys becomes the full-screen option, as if the player had ticked
// it in the options window; the options window shows it.
void remember_screen_mode(bool full_screen);

}  // namespace app
