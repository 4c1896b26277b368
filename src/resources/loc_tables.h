#pragma once
// The game's five text tables, created empty at start-up and filled from "text/*.cfg".
#include <string>

#include "resources/loc_file.h"

namespace resources {

extern TLocFile loc_strings;    // "text/strings.cfg": every caption and message, by key
extern TLocFile loc_inventory;  // "text/inventory.cfg": item names, by scene_item
extern TLocFile loc_credits;    // "text/credits.cfg": one credits line per entry; key "hl" heads
extern TLocFile loc_list;       // "text/list.cfg": entry n - 1 holds the scene of chapter n
extern TLocFile loc_spark;      // "text/spark.cfg": texts name the objects that sparkle

// The scene number, as text, that chapter n plays: entry n - 1 of the chapter list; "NULL"
// for a chapter the list does not have.
std::string chapter_scene_number(int chapter);

}  // namespace resources
