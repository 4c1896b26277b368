// The one-frame loading stage between the logos and the menus: the remaining text tables,
// the fonts, every sound effect and every window of the game.
#include "app/screen_sequence.h"
#include "core/frame_state.h"
#include "core/paths.h"
#include "core/required_data.h"
#include "core/screen_sequence.h"
#include "gui/handlers.h"
#include "gui/screen_definitions.h"
#include "player/profile_list.h"
#include "resources/fonts.h"
#include "resources/images.h"
#include "resources/loc_tables.h"
#include "resources/sounds.h"

namespace app {
namespace {

void load_table(resources::TLocFile& table, const char* file) {
    std::string path = core::data_folder + "text/" + file;
    if (!table.LoadFromFile(path)) {
        core::required_data_missing("A required data file is missing or unreadable", path);
    }
}

}  // namespace

void run_loading_stage() {
    load_table(resources::loc_inventory, "inventory.cfg");
    load_table(resources::loc_credits, "credits.cfg");
    resources::LoadChapterList(core::data_folder + "text/list.cfg");
    load_table(resources::loc_spark, "spark.cfg");
    core::window_inactive = false;
    resources::LoadGameFonts();
    resources::sounds.LoadSounds(core::data_folder + "sounds/");
    resources::sounds.volume = 100;
    gui::build_screens();
    player::fill_profile_list();
    gui::Handler::named("read_options")();
    gui::Handler::named("back_to_menu")();
    core::screen_state = core::state_menu;
    // Decoded while the menus show, before the diary first opens.
    resources::PreparePreviewImages();
}

}  // namespace app
