#pragma once

namespace gui {

// The loading stage's construction of the GUI: the GUI settings (fonts, hooks), then every
// window and control of the game in creation order, and the profile list filled from the
// player files. Handlers are attached by name; their code registers under those names.
void build_screens();

}  // namespace gui
