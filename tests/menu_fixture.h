#pragma once
// The whole game run headless into its menus, then driven by the player's script in steps,
// with a look at the game's state after each step.
#include <functional>
#include <string>
#include <vector>

#include "harness/headless_game.h"

namespace menu_fixture {

// Where the menus' buttons are, as the player sees them on the screen.
namespace at {
inline constexpr const char* start = "512 382";
inline constexpr const char* options = "512 436";
inline constexpr const char* players = "512 482";
inline constexpr const char* credits = "512 528";
inline constexpr const char* quit = "512 574";
inline constexpr const char* dialog_ok = "436 476";      // left button of a confirmation
inline constexpr const char* dialog_cancel = "588 476";  // its right button
inline constexpr const char* notice_ok = "511 472";      // the name dialog's and notices' ok
inline constexpr const char* profile_delete = "436 532";
inline constexpr const char* profile_select = "588 532";
inline constexpr const char* profile_create = "512 264";
inline constexpr const char* credits_ok = "511 532";
inline constexpr const char* options_ok = "512 504";
}  // namespace at

// Waits a little longer than a window's fade of a second.
inline const std::string settle = "wait 70\n";
// A click, then time for the windows it opens and closes to finish their fades.
std::string click(const char* where);
bool shown(const char* window);

// A profile file as the game writes it.
std::string profile_text(int chapter, double play_time = 0);
// The options file with the default settings and the given active profile.
std::string options_naming(const std::string& profile);

struct Step {
    std::string script;
    std::function<void()> then;  // runs once the script's last command is done
};

class MenuGame {
public:
    MenuGame();
    std::string players() const { return game.user_folder() + "Players/"; }
    std::string options_file() const { return game.user_folder() + "Config/options.cfg"; }
    // Before the start: the player's files as an earlier run left them.
    void add_profile(const std::string& name, const std::string& contents = profile_text(1));
    void write_options(const std::string& contents);
    // A profile that the options name as the active one.
    void add_active_profile(const std::string& name);

    enum class Ending {
        after_last_step,  // the game is closed as a player closes the window
        by_itself,        // the game must stop on its own within ten seconds
    };
    // Starts the game, clicks through the logos and, from the first menu frame on, plays the
    // steps in order. Returns the program's exit code.
    int play(const std::vector<Step>& steps, Ending ending = Ending::after_last_step,
             const std::string& shot_folder = "");

    harness::HeadlessGame game;
};

// Every line of a file, without its line ends.
std::vector<std::string> lines_of(const std::string& path);

}  // namespace menu_fixture
