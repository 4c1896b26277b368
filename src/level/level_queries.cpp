// Questions the scene code asks of the object tables.
#include <algorithm>
#include <initializer_list>
#include <span>

#include "level/level.h"

namespace level {

namespace {

// Limits the count to 0 to 257, so the span never reaches outside the table.
std::span<const tscene_obj> in_use(const std::array<tscene_obj, table_capacity>& table, int count) {
    return {table.data(), static_cast<size_t>(std::clamp(count, 0, table_capacity))};
}

// True as soon as one object is in one of the listed states; an empty table gives false.
bool any_in_state(std::span<const tscene_obj> objects, std::initializer_list<const char*> states) {
    return std::any_of(objects.begin(), objects.end(), [&](const tscene_obj& object) {
        return std::any_of(states.begin(), states.end(),
                           [&](const char* state) { return object.state == state; });
    });
}

// When names repeat, the lowest table index wins. The pointer leads into the table itself and is
// null when nothing matches.
const tscene_obj* first_named(std::span<const tscene_obj> objects, const std::string& name) {
    auto found = std::find_if(objects.begin(), objects.end(),
                              [&](const tscene_obj& object) { return object.name == name; });
    return found == objects.end() ? nullptr : &*found;
}

std::string progress_text(int found, int total) {
    return std::to_string(found) + "/" + std::to_string(total);
}

}  // namespace

// A scene with no search objects counts as all found, since all_of is true for an empty range.
bool tlevel::all_search_found() const {
    auto objects = in_use(search_objs, search_count);
    return std::all_of(objects.begin(), objects.end(),
                       [](const tscene_obj& object) { return object.state == "found"; });
}

bool tlevel::all_ho_found() const {
    // Stops before the last entry, the background picture. Only "item" and "wow" entries are still
    // to be found; "obs" and "nil" never hold the list open.
    for (int i = 0; i < ho_count - 1; ++i) {
        if (ho_items[i].kind == "item" || ho_items[i].kind == "wow") return false;
    }
    return true;
}

// An item in the state "select" does not count here, although inventory_nonempty does count it.
bool tlevel::quest_obj_in_inventory(const std::string& name) const {
    auto objects = in_use(quest_objs, quest_count);
    return std::any_of(objects.begin(), objects.end(), [&](const tscene_obj& object) {
        return object.name == name && object.state == "inv";
    });
}

bool tlevel::quest_obj_exists(const std::string& name) const {
    return first_named(in_use(quest_objs, quest_count), name) != nullptr;
}

int tlevel::quest_value(const std::string& name) const {
    const tscene_obj* object = first_named(in_use(quest_objs, quest_count), name);
    // A 0 can also be the value of an existing object; quest_obj_exists tells the two cases apart.
    return object ? object->qid : 0;
}

bool tlevel::nothing_held() const {
    return !any_in_state(in_use(quest_objs, quest_count), {"select"});
}

bool tlevel::inventory_nonempty() const {
    return any_in_state(in_use(quest_objs, quest_count), {"inv", "select"});
}

bool tlevel::any_item_left() const {
    return any_in_state(in_use(quest_objs, quest_count), {"item"});
}

// Wider than any_item_left: objects in the state "star" count as well.
bool tlevel::any_item_or_spot_left() const {
    return any_in_state(in_use(quest_objs, quest_count), {"item", "star"});
}

std::string tlevel::search_progress_text() const {
    auto objects = in_use(search_objs, search_count);
    auto found = std::count_if(objects.begin(), objects.end(),
                               [](const tscene_obj& object) { return object.state == "found"; });
    return progress_text(static_cast<int>(found), search_count);
}

std::string tlevel::ho_progress_text() const {
    int found = 0;
    int pictures_only = 0;
    for (int i = 0; i < ho_count; ++i) {
        if (ho_items[i].kind == "nil") ++found;
        if (i < ho_count - 1 && ho_items[i].kind == "obs") ++pictures_only;
    }
    // The total leaves out the background and the "obs" entries, which are never to be found. Six
    // entries, made up of two "nil", two "item", one "obs" and an "obs" background, give 6 - 1 - 1
    // = 4 and the text "2/4".
    return progress_text(found, ho_count - 1 - pictures_only);
}

}  // namespace level
