#pragma once

namespace puzzles {

// The ornamental frame around the whole screen, drawn over the menus, the scenes and the
// puzzles at the given opacity (0 to 255).
void draw_screen_frame(int opacity);

}  // namespace puzzles
