/*
 * Holds the game's text tables and maps chapters to scenes through the chapter list, which is
 * checked in full as it loads.
 */
#include "resources/loc_tables.h"

#include "core/required_data.h"

namespace resources {

TLocFile loc_strings;
TLocFile loc_inventory;
TLocFile loc_credits;
TLocFile loc_list;
TLocFile loc_spark;

std::optional<int> scene_number(std::string_view digits) {
    // Comparing as text rejects forms a number parser might accept, such as "07" or "+7".
    for (int scene = 1; scene <= scene_count; ++scene)
        if (digits == std::to_string(scene)) return scene;
    return std::nullopt;
}

void LoadChapterList(const std::string& path) {
    // Loading appends, so the table is emptied first.
    loc_list = TLocFile();
    if (!loc_list.LoadFromFile(path))
        core::required_data_missing("A required data file is missing or unreadable", path);
    for (int chapter = 1; chapter <= scene_count; ++chapter) {
        // The count is tested first because text() throws beyond the last entry.
        if (chapter > loc_list.count() || !scene_number(loc_list.text(chapter - 1))) {
            core::required_data_missing("The chapter list names no scene from 1 to " +
                                            std::to_string(scene_count) + " for chapter " +
                                            std::to_string(chapter),
                                        path);
        }
    }
}

std::string chapter_scene_number(int chapter) {
    if (chapter < 1 || chapter > loc_list.count()) return std::string(TLocFile::kMissing);
    return loc_list.text(chapter - 1);
}

}  // namespace resources
