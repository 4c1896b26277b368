#pragma once
// The game's five text tables, created empty at start-up and filled from "text/*.cfg".
#include <optional>
#include <string>
#include <string_view>

#include "resources/loc_file.h"

namespace resources {

extern TLocFile loc_strings;    // "text/strings.cfg": every caption and message, by key
extern TLocFile loc_inventory;  // "text/inventory.cfg": item names, by scene_item
extern TLocFile loc_credits;    // "text/credits.cfg": one credits line per entry; key "hl" heads
extern TLocFile loc_list;       // "text/list.cfg": entry n - 1 holds the scene of chapter n
extern TLocFile loc_spark;      // "text/spark.cfg": texts name the objects that sparkle

// The story's chapters and scenes: each of the twelve chapters plays one scene.
constexpr int scene_count = 12;

// The scene that a chapter list text or the digits of a scene's name stand for, when they
// are exactly the decimal 1 to 12 that the game appends to "scene".
std::optional<int> scene_number(std::string_view digits);

// Reads the chapter list into loc_list, in place of what it held. A list that cannot be read, or
// that lacks a scene number for one of the chapters, stops the game with the required-data message:
// a scene named after anything else would be a scene of nothing.
void LoadChapterList(const std::string& path);

// The scene number, as text, that chapter n plays: entry n - 1 of the chapter list; "NULL"
// for a chapter outside the story.
std::string chapter_scene_number(int chapter);

}  // namespace resources
