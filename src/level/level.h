#pragma once
// The one level object: the scene being played, its play mode, its object tables and the
// hint timers. Starting a scene refills it from a level file.
#include <array>
#include <string>
#include <vector>

namespace effects {
class TParticleSystem;
}

namespace level {

// One object of a scene, the same record for the search table and the quest table.
struct tscene_obj {
    float x = 0, y = 0;  // centre of the picture on the screen
    std::string name;    // at most 16 characters
    std::string state;   // at most 16 characters
    int qid = 0;
    float slot_x = 0;
    bool listed = false;
    float phase = 0;
    double spark_time = 0, spark_last = 0;
    float get_wait = 0;
    float fly_x = 0, fly_y = 0;
    bool flying = false;
    bool whooshed = false;
    bool visited = false;
    float hover = 0;
    float spark_wait = 0;
    float fly_w = 0, fly_h = 0;
    float list_x = 0, list_y = 0;
    int msg_variant = 0;
    // Created on first use and kept for the program's life.
    effects::TParticleSystem* sparks = nullptr;
    effects::TParticleSystem* sparks2 = nullptr;
};

// One entry of a close-up list; the last entry is the close-up's background picture.
struct tho_item {
    float x = 0, y = 0;
    float list_x = 0, list_y = 0;
    float fly_w = 0, fly_h = 0;
    std::string name;
    std::string kind = "obs";  // "obs", "item", "wow" or "nil"
    float fly = 0;
    bool whooshed = false;
    bool listed = false;
};

// One pixel of the guiding trail's path and the glow it shows once the lamp has passed.
struct tpointv {
    int x = 0, y = 0;
    float light = 0;       // alpha of the glow: 0 when built, 255 once lit
    float size = 0;        // scale of the glow
    float dx = 0, dy = 0;  // offset of the glow from the point, within -20 to 20
    bool lit = false;
};

constexpr int table_capacity = 257;

class tlevel {
public:
    int trail_count = 0;
    std::vector<tpointv> trail_points;
    std::string mode;  // "quest", "ispy" or "trail"
    std::array<tho_item, table_capacity> ho_items;
    std::array<tscene_obj, table_capacity> search_objs;
    std::array<tscene_obj, table_capacity> quest_objs;
    int inv_row_y = 0;
    int ho_index = 0;
    int ho_count = 0;
    int search_count = 0;
    int quest_count = 0;
    // The last load_level read its file whole; a scene without one is never saved.
    bool level_loaded = false;
    // What the last failed load_level or load_progress found: the file and what is wrong.
    std::string read_problem;
    std::string scene_name;
    int chapter = 0;
    bool skip_ready = false;
    bool puzzle_pending = false;
    float skip_charge = 0;
    bool ho_reset_pending = false;
    double ho_hint_time = 0, ho_hint_used_at = 0;
    bool ho_hint_ready = false;
    double hint_time = 0, hint_used_at = 0;
    bool hint_ready = false;
    float inv_scroll = 0;

    // The trail was read from the scene's picture; an empty one still counts as read.
    bool trail_built = false;

    // The level file of the folder (ending in '/') into the two tables. False on any
    // failure, with whatever was read so far left in the tables.
    bool load_level(const std::string& folder);
    // False when the file could not be written; the old file then stays as it was.
    bool save_level(const std::string& folder);
    // The status and quest-value files of the profile's save folder. Loading is false when
    // either is missing or damaged or the mode is unknown; the mode is then "quest".
    bool load_progress();
    bool save_progress();

    // The close-up list named after a spot: the profile's copy first, else the data
    // folder's. The caller clears the list first.
    bool load_ho_list(const std::string& list, int spot_index);
    // Writes the profile's copy with the entries still to be found.
    bool save_ho_list(const std::string& list);
    void clear_ho_list();
    // Deletes the profile's copies of the close-up lists of the scene's spots.
    void delete_ho_saves();

    bool all_search_found() const;
    bool all_ho_found() const;
    bool quest_obj_in_inventory(const std::string& name) const;
    bool quest_obj_exists(const std::string& name) const;
    // The qid of the first quest object of that name; 0 when there is none.
    int quest_value(const std::string& name) const;
    bool nothing_held() const;
    bool inventory_nonempty() const;
    bool any_item_left() const;
    bool any_item_or_spot_left() const;
    // Found, "/", total: for the search list and the close-up list captions.
    std::string search_progress_text() const;
    std::string ho_progress_text() const;
};

extern tlevel level;
// A copy of the scene's name that the image loader reads.
extern std::string current_scene;

}  // namespace level
