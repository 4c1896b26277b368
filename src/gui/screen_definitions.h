#pragma once

namespace gui {

// The loading stage's construction of the GUI: the GUI settings (fonts, hooks), then every
// window and control of the game in creation order. The profile list is filled afterwards by
// the profiles' own code. Handlers are attached by name; their code registers under those names.
void build_screens();

}  // namespace gui
