#pragma once

namespace app {

// The in-game frame: the scene and its mode, the still, the windows, the penalty, the
// overlay sparks, the screen frame and the cursor.
void run_game_state();

}  // namespace app
