#pragma once

namespace app {

// Prepares the per-user folders and the global objects, opens the screen and runs the game
// until it ends. Returns the process exit code: 0, or 1 after a clear message on stderr.
int main_program();

}  // namespace app
