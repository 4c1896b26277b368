// Close-up lists: the pictures of one close-up, read from the player's copy when there is
// one, else from the data folder, and saved with the entries still to be found.
#include <cstdio>

#include "engine/app.h"
#include "level/level.h"
#include "level/level_text.h"
#include "level/save_folder.h"
#include "resources/images.h"

namespace level {

namespace {

// Entries whose names start with this are scenery rather than things to find.
constexpr std::string_view background_prefix = "h_obs";

// Reads entries until the end of the file; `count` grows with every complete entry.
bool read_entries(LevelTextReader& reader, std::array<tho_item, table_capacity>& items, int& count,
                  const std::string& path) {
    count = 0;
    int left_out = 0;
    while (!reader.at_end()) {
        std::optional<std::string> name = reader.whole_line();
        std::optional<float> x = reader.real();
        std::optional<float> y = x ? reader.real() : std::nullopt;
        // A missing x leaves y empty as well, so this one test catches both. `count` then still
        // holds the complete entries read before the broken one.
        if (!y) return false;
        if (count == table_capacity) {
            // Surplus entries are still read in full, which keeps the reader in step, but they are
            // merely counted for the log line.
            ++left_out;
            continue;
        }
        if (resources::images_main.IndexOf(*name) < 0) std::puts("EXCEPTION_ACCESS_VIOLATION");
        tho_item& item = items[count++];
        // Scenery keeps the kind its slot already has, so clear_ho_list must have set the slots to
        // "obs" before a list is loaded over an earlier one.
        if (name->compare(0, background_prefix.size(), background_prefix) != 0) item.kind = "item";
        item.name = std::move(*name);
        item.x = *x;
        item.y = *y;
    }
    if (left_out > 0) {
        engine::log_line(path + ": " + std::to_string(left_out) + " entries beyond the first " +
                         std::to_string(table_capacity) + " left out");
    }
    return true;
}

}  // namespace

// The player's copy wins over the data folder's. The spot index is stored and the count reset
// before the checks, so they change even when the load fails.
bool tlevel::load_ho_list(const std::string& list, int spot_index) {
    ho_index = spot_index;
    ho_count = 0;
    if (!usable_in_file_name(list)) return false;
    const std::string file_name = list + ".cfg";
    const std::optional<std::string> folder = save_folder();
    const bool from_save = folder && engine::file_exists(*folder + file_name);
    const std::string path = (from_save ? *folder : data_levels_folder()) + file_name;
    std::optional<LevelTextReader> reader = LevelTextReader::open(path);
    if (reader && read_entries(*reader, ho_items, ho_count, path)) return true;
    // A saved copy that cannot be read is deleted, so that the next load takes the list from the
    // data folder. This call still reports failure.
    if (from_save) std::remove(path.c_str());
    return false;
}

// Entries in flight ("wow") or landed ("nil") are left out, so a find counts as soon as it is
// clicked. The rest keep their order, which leaves the background last, where the drawing and
// click loops expect it.
bool tlevel::save_ho_list(const std::string& list) {
    const std::optional<std::string> folder = save_folder();
    if (!folder || !usable_in_file_name(list)) return false;
    LevelTextWriter writer;
    for (int i = 0; i < ho_count; ++i) {
        const tho_item& item = ho_items[i];
        if (item.kind != "obs" && item.kind != "item") continue;
        writer.line(item.name);
        writer.position(item.x);
        writer.position(item.y);
    }
    ensure_folder(*folder);
    return write_save_files({{*folder + list + ".cfg", writer.text()}});
}

void tlevel::clear_ho_list() {
    // The whole table is reset, not just the first ho_count entries, so a longer list loaded next
    // also starts from "obs".
    for (tho_item& item : ho_items) {
        item.kind = "obs";
        item.fly = 0;
        item.whooshed = false;
    }
}

// Close-up spots of the quest and of the search both save their lists under their names.
void tlevel::delete_ho_saves() {
    const std::optional<std::string> folder = save_folder();
    if (!folder) return;
    // The generic lambda takes the quest and search tables alike. Removing a list that was not
    // saved fails harmlessly, as the result is ignored.
    const auto remove_lists = [&](const auto& objects, int count) {
        for (int i = 0; i < count; ++i) {
            const tscene_obj& spot = objects[i];
            if (spot.state != "star" || !usable_in_file_name(spot.name)) continue;
            std::remove((*folder + spot.name + ".cfg").c_str());
        }
    };
    remove_lists(quest_objs, quest_count);
    remove_lists(search_objs, search_count);
}

}  // namespace level
