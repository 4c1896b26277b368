#include "resources/loc_tables.h"

namespace resources {

TLocFile loc_strings;
TLocFile loc_inventory;
TLocFile loc_credits;
TLocFile loc_list;
TLocFile loc_spark;

std::string chapter_scene_number(int chapter) {
    if (chapter < 1 || chapter > loc_list.count()) return std::string(TLocFile::kMissing);
    return loc_list.text(chapter - 1);
}

}  // namespace resources
