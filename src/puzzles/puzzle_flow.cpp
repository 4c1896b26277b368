/*
 * Moves the game between the search scene, a puzzle window and the picture shown afterwards, by
 * switching named windows on and off. open_puzzle freezes the scene and shows the puzzle; its draw
 * handler then calls take_fresh_board, window_alpha and the success helpers each frame, and
 * complete_puzzle when done. That closes the puzzle, starts the picture and edits the level's
 * objects, and demo_continue leads back to the game.
 */
#include "puzzles/puzzle_flow.h"

#include "core/frame_state.h"
#include "core/scene_still.h"
#include "effects/particle_systems.h"
#include "gui/element_list.h"
#include "level/level.h"
#include "level/messages.h"
#include "puzzles/picture_scene.h"
#include "resources/loc_tables.h"
#include "resources/sounds.h"
#include "resources/text_keys.h"

namespace puzzles {

namespace {

// What the skip button leaves in the charge when the player skips.
constexpr float skip_mark = 999;
// Longer than any puzzle waits after it is solved.
constexpr float beyond_every_delay = 10000;
// The scene particles, drawn over the scene below the windows.
constexpr int scene_particles = 5;

void show(const std::string& window, bool shown) {
    gui::element_named(window).show = shown;
}

// Changes every object of that name among the table's first count entries; an unset state or name
// is left as it is. Edits run in order, so one that follows a rename has to look for the new name.
void apply_edit(const LevelEdit& edit) {
    level::tlevel& scene = level::level;
    auto& objects = edit.search_table ? scene.search_objs : scene.quest_objs;
    const int count = edit.search_table ? scene.search_count : scene.quest_count;
    for (int i = 0; i < count; ++i) {
        level::tscene_obj& object = objects[static_cast<size_t>(i)];
        if (object.name != edit.name) continue;
        if (edit.new_state) object.state = edit.new_state;
        if (edit.new_name) object.name = edit.new_name;
        object.x += edit.dx;
    }
}

}  // namespace

void open_puzzle(const std::string& quest_name) {
    const PuzzleInfo* puzzle = puzzle_of_quest(quest_name);
    if (!puzzle) return;
    resources::sounds.PlaySound("zoomed_ho_click", false);
    effects::clear_particles(*effects::particle_systems[scene_particles]);
    core::scene_frozen = true;
    show(puzzle->window(), true);
    show("wnd_game", false);
    show("wnd_mes", false);
    show("wnd_pskip", true);
}

void puzzle_help() {
    const PuzzleInfo* puzzle = puzzle_of_current_scene();
    // While a message is still visible, even fading, its caption is not replaced.
    if (!puzzle || gui::element_named("wnd_imes").opacity > 0) return;
    gui::element_named("text_imes").caption = resources::loc_strings.Get(puzzle->help_key());
    show("wnd_imes", true);
}

void puzzle_close() {
    core::scene_frozen = false;
    show("wnd_imes", false);
    show("wnd_game", true);
    if (const PuzzleInfo* puzzle = puzzle_of_current_scene()) show(puzzle->window(), false);
    show("wnd_pskip", false);
}

void demo_begin() {
    const PuzzleInfo* puzzle = puzzle_of_current_scene();
    if (!puzzle) return;
    resources::sounds.PlaySound(puzzle->start_sound, puzzle->loop_first);
    if (puzzle->second_start_sound) resources::sounds.PlaySound(puzzle->second_start_sound, false);
    show("wnd_game", false);
    show(puzzle->picture_window(), true);
    gui::element_named(puzzle->continue_button()).visible = false;
    picture_scene_ahead();
}

void demo_continue() {
    const PuzzleInfo* puzzle = puzzle_of_current_scene();
    if (!puzzle) return;
    if (puzzle->stop_sound) resources::sounds.StopSound(puzzle->stop_sound);
    core::scene_frozen = false;
    show("wnd_game", true);
    show(puzzle->picture_window(), false);
    level::show_story_message(resources::search_start_key(level::level.scene_name));
}

// Answers true once for each time puzzle_pending is set, so the caller has to deal its board on
// that answer.
bool take_fresh_board() {
    if (!level::level.puzzle_pending) return false;
    puzzle_help();
    level::level.puzzle_pending = false;
    return true;
}

// Rounds to the nearest whole number: an opacity of 254.5 already gives the 255 at which the
// puzzles accept input.
int window_alpha(const PuzzleInfo& puzzle) {
    return static_cast<int>(gui::element_named(puzzle.window()).opacity + 0.5f);
}

// The mark is not cleared here, so further calls answer true as long as it stands.
bool skipped(float& success_timer) {
    if (level::level.skip_charge != skip_mark) return false;
    success_timer = beyond_every_delay;
    return true;
}

// True just in the frame the solve is first seen: at 0.02 s a frame the timer goes from 0 to 20
// with true, then to 40 with false. A skip has already raised the timer, so it gives false.
bool count_success(bool solved, int alpha, float& success_timer) {
    if (alpha != 255) return false;
    if (skipped(success_timer)) solved = true;
    if (!solved) {
        success_timer = 0;
        return false;
    }
    const bool just_solved = success_timer == 0;
    success_timer += static_cast<float>(1000 * core::frame_factor);
    return just_solved;
}

void complete_puzzle(const PuzzleInfo& puzzle) {
    resources::sounds.PlaySound("info", false);
    level::level.mode = "ispy";
    // Closing comes first because it shows wnd_game, which demo_begin then hides again; swapped,
    // the game window would stay on with the picture.
    puzzle_close();
    demo_begin();
    for (const LevelEdit& edit : puzzle.edits)
        apply_edit(edit);
}

}  // namespace puzzles
