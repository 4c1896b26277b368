/*
 * Finds the profiles by listing the "Players/" folder afresh on each call, then copies their names
 * into the list element of the profile window.
 */
#include "player/profile_list.h"

#include <algorithm>

#include "core/paths.h"
#include "engine/app.h"
#include "gui/element_list.h"
#include "player/profile.h"
#include "player/profile_name.h"
#include "resources/file_list.h"

namespace player {

std::vector<std::string> list_profiles() {
    const resources::TF_list files = resources::ListFileNames(core::user_folder + "Players/*.cfg");
    std::vector<std::string> names;
    for (int i = 0; i < files.count; ++i) {
        const std::string& name = files.names[static_cast<size_t>(i)];
        // The folder mask ignores case; only an exact "<name>.cfg" is a profile file.
        if (plain_profile_name(name) && engine::file_exists(profile_file_path(name))) {
            names.push_back(name);
        }
    }
    return names;
}

void fill_profile_list() {
    gui::ilist* list = gui::element_as<gui::ilist>("list_1");
    if (!list) return;
    const std::vector<std::string> names = list_profiles();
    // The element has a fixed number of places: with 12 names and 10 places the last 2 are left
    // out. Places past item_count keep their old text, so readers must stop at item_count.
    const size_t count = std::min(names.size(), list->items.size());
    std::copy_n(names.begin(), count, list->items.begin());
    list->item_count = static_cast<int>(count);
}

}  // namespace player
