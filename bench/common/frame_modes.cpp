#include "frame_modes.h"

#include <algorithm>
#include <string>

#include "core/frame_state.h"
#include "core/screen_sequence.h"
#include "level/level.h"
#include "level/trail.h"
#include "puzzles/puzzle_table.h"
#include "scene_view.h"

namespace bench {

namespace {

bool on_screen(const std::string& window) {
    return play::shown(window) && play::opacity(window) > 0;
}

const char* scene_mode() {
    using level::level;
    // The last scene goes back to quest mode after its trail's ending, which stays marked.
    if (level::trail.ending && level.mode == "trail") {
        // The first chapter's storm plays once the ending's flash has run its course.
        return level.chapter == 1 && level::trail.end_timer > 255 ? "storm" : "trail ending";
    }
    if (const puzzles::PuzzleInfo* puzzle = puzzles::puzzle_of_current_scene()) {
        if (on_screen(puzzle->window())) return "puzzle";
        if (on_screen(puzzle->picture_window())) return "picture after the puzzle";
    }
    if (on_screen("wnd_ho")) return "close-up";
    if (on_screen("wnd_mes") || on_screen("wnd_fclue") || on_screen("wnd_imes")) {
        return "under a message";
    }
    if (level.mode == "ispy") return "search";
    if (level.mode == "trail") return "trail";
    return "quest";
}

}  // namespace

const char* mode_shown() {
    if (core::screen_state == core::state_game) return scene_mode();
    if (core::screen_state == core::state_menu && on_screen("wnd_level")) return "diary";
    return other_screens;
}

std::string picture_file(std::string name) {
    std::replace(name.begin(), name.end(), ' ', '-');
    return name + ".png";
}

}  // namespace bench
