#include "level/level_start.h"

#include "core/click_penalty.h"
#include "core/notices.h"
#include "core/scene_still.h"
#include "engine/app.h"
#include "gui/element_list.h"
#include "level/ambience_particles.h"
#include "level/level.h"
#include "level/level_files.h"
#include "level/messages.h"
#include "level/save_folder.h"
#include "level/trail.h"
#include "player/profile.h"
#include "player/profile_name.h"
#include "resources/images.h"
#include "resources/loc_tables.h"
#include "resources/music.h"
#include "resources/sounds.h"
#include "resources/text_keys.h"

namespace level {

namespace {

constexpr int restart = -1;

void stop_previous_scene_sounds() {
    if (!level.scene_name.empty()) resources::sounds.StopSound(level.scene_name);
    resources::sounds.StopSound("fountain");
}

void reset_counters_and_timers() {
    level.search_count = 0;
    level.skip_charge = 0;
    level.puzzle_pending = true;
    level.skip_ready = false;
    level.ho_reset_pending = true;
    level.hint_time = level.hint_used_at = 0;
    level.ho_hint_time = level.ho_hint_used_at = 0;
    level.hint_ready = true;
    level.ho_hint_ready = true;
}

void reset_hint_buttons() {
    if (auto* closeup_hint = gui::element_as<gui::ibutton>("btn_helpho")) {
        closeup_hint->caption = resources::loc_strings.Get("hint");
        closeup_hint->image = "gbutton";
        closeup_hint->disabled = false;
    }
    if (auto* scene_hint = gui::element_as<gui::ibutton>("btn_hint")) {
        scene_hint->image = "gbutton_cir";
        scene_hint->disabled = false;
    }
}

// The data folder's copy replaces a saved scene that cannot be used, and the saved
// close-ups go with it.
void fall_back_to_data_folder() {
    level.search_count = 0;
    level.load_level(data_levels_folder());
    level.delete_ho_saves();
}

void log_unreadable_save() {
    engine::log_line("The saved progress of " + level.scene_name +
                     " could not be read: " + level.read_problem + "; the chapter starts anew");
}

void resume(const std::string& folder) {
    bool starts_anew = false;
    if (!level.load_level(folder)) {
        log_unreadable_save();
        fall_back_to_data_folder();
        starts_anew = true;
    }
    if (!level.load_progress()) {
        log_unreadable_save();
        fall_back_to_data_folder();
        starts_anew = true;
    }
    // One notice, however many of the scene's files were damaged.
    if (starts_anew) core::post_notice("unreadable_save");
    // Its ending is played in quest mode, whatever was saved.
    if (level.scene_name == "scene10") level.mode = "quest";
}

void show_start_message() {
    if (level.scene_name == "scene2") {
        resources::sounds.PlaySound("knocking", false);
        show_story_message("scene2_start1");
    } else {
        show_story_message(resources::start_message_key(level.scene_name));
    }
}

void start_fresh() {
    if (!level.load_level(data_levels_folder())) {
        engine::log_line("The level of " + level.scene_name +
                         " cannot be read: " + level.read_problem + "; the scene starts empty");
    }
    show_start_message();
    level.delete_ho_saves();
}

void reset_screen_effects() {
    core::snapshot_alpha = 0;
    reset_trail();
    core::since_click = 0;
    core::miss_clicks = 0;
    core::click_lock = false;
    core::click_lock_timer = 0;
}

// "scene1" to "scene12".
std::string scene_of(int chapter) {
    return "scene" + resources::chapter_scene_number(chapter);
}

}  // namespace

void prepare_level(int chapter) {
    resources::PrepareSceneImages(scene_of(chapter));
}

void start_level(int chapter) {
    // The diary faded the music out from this volume. A retry comes from the pause menu,
    // whose options may have set the volume since.
    if (chapter != restart) {
        resources::music.volume = resources::quit_volume;
        resources::music.ApplyMusicVolume();
        level.chapter = chapter;
    }
    const std::string scene = scene_of(level.chapter);
    stop_previous_scene_sounds();
    level.mode = "quest";
    level.scene_name = scene;
    current_scene = scene;
    effects::clear_particles(fire_particles);
    effects::clear_particles(flash_particles);
    if (chapter != restart) resources::LoadSceneImages(scene);
    reset_counters_and_timers();
    reset_hint_buttons();
    core::scene_frozen = false;

    const std::optional<std::string> folder = save_folder();
    if (folder) remove_stray_temporaries(*folder);
    const bool resuming = folder && chapter != restart &&
                          level.chapter >= player::reached_chapter &&
                          engine::file_exists(*folder + scene + ".cfg");
    if (resuming) {
        resume(*folder);
    } else {
        start_fresh();
    }

    resources::music.StopMusic();
    resources::music.PlayMusic("bgm", true);
    resources::sounds.PlaySound(scene, true);
    reset_screen_effects();
}

void save_scene() {
    const std::optional<std::string> folder = save_folder();
    // What could not be loaded is not saved over the player's good copy.
    if (!folder || !level.level_loaded) {
        player::save_profile();
        return;
    }
    // Staging in a folder that cannot be made fails, and says so.
    ensure_folder(*folder);
    remove_stray_temporaries(*folder);
    std::vector<SaveFile> files = progress_files(level, *folder);
    files.insert(files.begin(), level_file(level, *folder));
    // Renamed last, the profile cannot show a chapter reached that the scene's files do not.
    files.push_back({player::profile_file_path(player::profile_name), player::profile_file_text(),
                     core::SavedFile::profile});
    // The chapter reached and the notes seen are kept even when the scene's files cannot be.
    if (!write_save_files(files) && !save_cut_short()) player::save_profile();
}

}  // namespace level
