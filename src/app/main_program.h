#pragma once
#include <optional>
#include <string>

namespace app {

// What the command line asks of one run.
struct StartOptions {
    std::string data_dir;  // tried first for the data folder
    std::string user_dir;  // stands in for the per-user application-data directory
    // The screen mode of this run only; the options file keeps the player's choice.
    std::optional<bool> full_screen;
    bool verbose = false;  // the log also to standard error
};

// Prepares the per-user folders and the global objects, opens the screen and runs the game
// until it ends. Returns the process exit code: 0, or 1 after a clear message on stderr.
int main_program(const StartOptions& start = {});

// The game's own folder inside an application-data directory (which ends in a separator).
std::string user_folder_under(const std::string& app_data);

}  // namespace app
