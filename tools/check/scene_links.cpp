/*
 * Checks that names in one file of the data folder have their counterpart in another: close-up
 * spots their list file, inventory items their picture, and sparkles their quest object. It works
 * on the scenes gathered from the level files, so those must be read first. A scene is judged only
 * if its level file was read to the end, because a name that seems to be absent could stand in the
 * unread part. The two text tables are read here again, together with the line of each entry, so
 * that findings can point to it.
 */
#include "scene_links.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/safe_file.h"
#include "resources/loc_file.h"
#include "scenes.h"
#include "table_places.h"

namespace check {

namespace {

// The two lists run in parallel: places[i] is where entries' item i stands in the file.
struct Table {
    resources::TLocFile entries;
    std::vector<EntryPlace> places;
};

// A table as the game reads it, with the line of each entry; nothing when it cannot be read
// (the text table check reports that).
std::optional<Table> read_table(const Findings& findings, const std::string& path) {
    std::optional<std::string> contents = core::read_whole_file(findings.folder() + path);
    if (!contents) return std::nullopt;
    Table table;
    table.entries.LoadFromText(*contents);
    table.places = locate_entries(*contents);
    return table;
}

struct SceneKey {
    int scene;
    std::string name;
};

// "sceneN_NAME", the form of the keys and sparkles that belong to one scene's object.
std::optional<SceneKey> split_scene_key(std::string_view key) {
    if (!key.starts_with("scene")) return std::nullopt;
    // The first underscore splits the key, so the name may contain more of them. In
    // "scene3_old_key" it is at index 6, so one character from index 5 gives scene 3, and the name
    // is "old_key". A key that ends at this underscore has no name and is refused.
    const size_t underscore = key.find('_');
    if (underscore == std::string_view::npos || underscore + 1 == key.size()) return std::nullopt;
    std::optional<int> scene = scene_number(key.substr(5, underscore - 5));
    if (!scene) return std::nullopt;
    return SceneKey{*scene, std::string(key.substr(underscore + 1))};
}

// Gives null both for a scene without a level file and for one not read to its end, so callers
// pass over the two alike.
const SceneObjects* complete_scene(const std::map<int, SceneObjects>& scenes, int scene) {
    auto found = scenes.find(scene);
    return found != scenes.end() && found->second.complete ? &found->second : nullptr;
}

void check_closeup_spots(Findings& findings, int scene, const SceneObjects& objects) {
    const std::string path = "levels/" + scene_name(scene) + ".cfg";
    for (const SceneObject& object : objects.objects) {
        if (!object.quest) continue;
        const std::string list = "levels/" + object.name + ".cfg";
        // Of the quest objects, those in state "star" are the close-up spots, and the list is
        // looked for under the object's own name.
        if (object.state == "star" && !std::filesystem::is_regular_file(findings.folder() + list)) {
            findings.add(path, object.line,
                         "the close-up spot \"" + object.name + "\" has no close-up list " + list);
        }
    }
}

void check_inventory_names(Findings& findings, const Table& inventory,
                           const std::map<int, SceneObjects>& scenes, const SceneImages& images) {
    // Bounded by both lists, so that an entry without a known place is never indexed.
    for (int i = 0; i < inventory.entries.count() && i < static_cast<int>(inventory.places.size());
         ++i) {
        std::optional<SceneKey> item = split_scene_key(inventory.entries.key(i));
        // Keys of another form are no scene items and are passed over. The scene is tested before
        // its pictures, so images are asked only about scenes whose level file was read.
        if (!item || !complete_scene(scenes, item->scene) || images.has(item->scene, item->name))
            continue;
        findings.add("text/inventory.cfg", inventory.places[i].line,
                     "the item \"" + item->name + "\" has no picture in " +
                         SceneImages::folders(item->scene) + " for the inventory bar");
    }
}

void check_sparkles(Findings& findings, const Table& sparks,
                    const std::map<int, SceneObjects>& scenes) {
    for (int i = 0; i < sparks.entries.count() && i < static_cast<int>(sparks.places.size()); ++i) {
        // Here the entry's text names the object, unlike the inventory, where the key does.
        std::optional<SceneKey> spark = split_scene_key(sparks.entries.text(i));
        const SceneObjects* objects = spark ? complete_scene(scenes, spark->scene) : nullptr;
        if (!objects) continue;
        // A search object of the same name does not count; the sparkle needs one from the quest
        // table.
        const bool named = std::any_of(
            objects->objects.begin(), objects->objects.end(),
            [&](const SceneObject& object) { return object.quest && object.name == spark->name; });
        if (named) continue;
        findings.add("text/spark.cfg", sparks.places[i].line,
                     "\"" + sparks.entries.text(i) + "\" sparkles, but levels/" +
                         scene_name(spark->scene) + ".cfg has no quest object \"" + spark->name +
                         "\"");
    }
}

}  // namespace

void check_scene_links(Findings& findings, const std::map<int, SceneObjects>& scenes,
                       const SceneImages& images) {
    for (const auto& [scene, objects] : scenes) {
        if (objects.complete) check_closeup_spots(findings, scene, objects);
    }
    // A table that cannot be read skips its own check and leaves the others to run.
    if (std::optional<Table> inventory = read_table(findings, "text/inventory.cfg"))
        check_inventory_names(findings, *inventory, scenes, images);
    if (std::optional<Table> sparks = read_table(findings, "text/spark.cfg"))
        check_sparkles(findings, *sparks, scenes);
}

}  // namespace check
