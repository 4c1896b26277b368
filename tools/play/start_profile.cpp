#include "start_profile.h"

#include <filesystem>

#include "app/main_program.h"
#include "core/paths.h"
#include "player/options_file.h"
#include "player/profile.h"
#include "player/profile_name.h"

namespace play {

bool write_start_profile(const std::string& app_data, const std::string& name, int chapter) {
    if (chapter <= 1) return true;
    const std::string folder = app::user_folder_under(app_data);
    std::error_code ignored;
    std::filesystem::create_directories(folder + "Config", ignored);
    std::filesystem::create_directories(folder + "Players", ignored);

    // The game's writers work on the active profile in the per-user folder; the game sets
    // both again when it starts.
    core::user_folder = folder;
    player::profile_name = name;
    player::reset_profile();
    player::reached_chapter = chapter;
    // Chapter 1 shows the close-up note, the first scene's note, the found clue's note and
    // the inventory's note to every player; the second chapter's burner and gas show hint4.
    player::hzoom_shown = player::hint2_shown = player::hint3_shown = player::hint5_shown = true;
    player::hint4_shown = chapter > 2;
    const bool profile_saved = player::save_profile();
    player::reset_profile();

    player::OptionsFileLines options;
    options.profile_name = name;
    return profile_saved && player::write_options_file(folder, options);
}

}  // namespace play
