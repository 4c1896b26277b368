#pragma once
// The twelve puzzles of the game, one a scene: their windows, buttons, texts, the sounds of
// their picture scene and what solving one changes in its scene.
#include <span>
#include <string>

#include "resources/text_keys.h"

namespace puzzles {

// One change to the scene's objects when a puzzle is completed: every object of that name
// in the quest or the search table takes the new state or name, and moves by dx.
struct LevelEdit {
    bool search_table = false;
    const char* name = "";
    const char* new_state = nullptr;
    const char* new_name = nullptr;
    float dx = 0;
};

struct PuzzleInfo {
    int number;  // 1 to 12, in scene order
    const char* name;
    const char* scene;
    // Played when the picture scene opens; the first of them looping when loop_first is set.
    const char* start_sound;
    const char* second_start_sound;
    bool loop_first;
    const char* stop_sound;  // stopped by the continue button
    std::span<const LevelEdit> edits;

    std::string quest_name() const { return std::string("q_") + name; }
    std::string window() const { return "puz_" + quest_name(); }
    std::string picture_window() const { return std::string("demo_") + name; }
    // The first puzzle's continue button carries no number.
    std::string continue_button() const {
        return "btn_cdemo" + (number == 1 ? std::string() : std::to_string(number));
    }
    std::string help_key() const { return resources::puzzle_help_key(scene, name); }
};

std::span<const PuzzleInfo> puzzle_table();
// The puzzle whose quest hotspot has that name, or nullptr.
const PuzzleInfo* puzzle_of_quest(const std::string& quest_name);
// The puzzle of the scene being played, or nullptr.
const PuzzleInfo* puzzle_of_current_scene();

}  // namespace puzzles
