/*
 * Holds the fixed table that describes each puzzle and finds a row by hotspot name or by the scene
 * being played. The edits attached to a row are data only; nothing here applies them. Both lookups
 * return pointers into the constant table, so they stay valid for the whole run.
 */
#include "puzzles/puzzle_table.h"

#include <array>

#include "level/level.h"

namespace puzzles {

namespace {

// The first edit leaves search_table false and so addresses the quest table; the second renames an
// object of the search table.
constexpr LevelEdit trans_edits[] = {
    {.name = "q_trans", .new_state = "nil"},
    {.search_table = true, .name = "i_case0", .new_name = "i_case"},
};
constexpr LevelEdit luk_edits[] = {{.name = "q_luk", .new_state = "nil"}};
// The new name matches no row, so puzzle_of_quest no longer finds a puzzle for the renamed
// hotspot.
constexpr LevelEdit maze_edits[] = {{.name = "q_maze", .new_name = "q_maze1"}};
constexpr LevelEdit map2_edits[] = {{.name = "q_map2", .new_name = "q_map3", .dx = 5}};

// clang-format off
const std::array<PuzzleInfo, 12> table = {{
    {1, "trans", "scene1", "radio", nullptr, true, "radio", trans_edits},
    {2, "osafe", "scene2", "sad", nullptr, false, "sad", {}},
    {3, "luk", "scene3", "hatch", nullptr, false, "hatch", luk_edits},
    {4, "unlock", "scene4", "magic", nullptr, false, "wah", {}},
    {5, "tent", "scene5", "sad", nullptr, false, "sad", {}},
    {6, "photo", "scene6", "sad", nullptr, false, "sad", {}},
    {7, "bottle2", "scene7", "sad", nullptr, false, "sad", {}},
    {8, "statue", "scene8", "haunted", nullptr, false, "haunted", {}},
    {9, "maze", "scene9", "sad", "stone", false, "haunted", maze_edits},
    // The last chapter's picture window plays the game's ending, which stops its own sounds.
    {10, "lazer", "scene10", "sad", nullptr, false, nullptr, {}},
    {11, "map2", "scene11", "sad", nullptr, false, "sad", map2_edits},
    {12, "micro1", "scene12", "sad", nullptr, false, "sad", {}},
}};
// clang-format on

}  // namespace

std::span<const PuzzleInfo> puzzle_table() {
    return table;
}

// The puzzles' own info() helpers dereference this result directly, so the row names must stay in
// step with the names they ask for.
const PuzzleInfo* puzzle_of_quest(const std::string& quest_name) {
    for (const PuzzleInfo& puzzle : table) {
        if (puzzle.quest_name() == quest_name) return &puzzle;
    }
    return nullptr;
}

const PuzzleInfo* puzzle_of_current_scene() {
    for (const PuzzleInfo& puzzle : table) {
        if (level::level.scene_name == puzzle.scene) return &puzzle;
    }
    return nullptr;
}

}  // namespace puzzles
