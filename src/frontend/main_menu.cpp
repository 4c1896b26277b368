/*
 * Moves the player between the main menu, the diary, the credits, the quit confirmation and the
 * game by setting windows' show flags and the screen state. Quitting is spread over frames:
 * confirm_quit hides the dialog and notes the music volume, then quit_fade ties the volume to the
 * dialog's fading opacity until the engine can stop. The flag quitting and resources::quit_volume
 * carry that state from one frame to the next.
 */
#include "frontend/main_menu.h"

#include <cmath>

#include "core/frame_state.h"
#include "core/scene_still.h"
#include "core/screen_sequence.h"
#include "engine/app.h"
#include "engine/input.h"
#include "frontend/diary_state.h"
#include "frontend/profile_windows.h"
#include "frontend/windows.h"
#include "level/level.h"
#include "level/level_start.h"
#include "player/profile.h"
#include "resources/images.h"
#include "resources/music.h"
#include "resources/sounds.h"

namespace frontend {

bool quitting = false;

namespace {

// While quitting, windows fade at half the usual 256 a second: about two seconds.
constexpr int quit_fade_speed = 128;

void stop_scene_sounds() {
    resources::sounds.StopSound("fountain");
    // An empty name would stop whatever the bank's first effect is playing.
    if (!level::level.scene_name.empty()) resources::sounds.StopSound(level::level.scene_name);
}

}  // namespace

void open_diary() {
    resources::sounds.StopSound("magicalforce_2");
    player::load_profile();
    stop_scene_sounds();
    gui::element_named("btn_13a").visible = true;
    diary_initialised = false;
    core::scene_frozen = false;
    core::screen_state = core::state_menu;
    // Gone by the next frame.
    hide_window("wnd_qconf2");
    gui::element_named("wnd_qconf2").opacity = 1;
    hide_window("wnd_menu");
    show_window("wnd_level");
    hide_window("wnd_pause");
    resources::LoadPreviewImages();
}

void back_to_menu() {
    resources::sounds.StopSound("magicalforce_2");
    // A shown diary is the sign that the menu music has to restart, so this test must come before
    // the loop below hides that window.
    if (window_shown("wnd_level")) {
        resources::music.StopMusic();
        resources::music.PlayMusic("music", true);
    }
    for (const char* window : {"wnd_credits", "wnd_player", "wnd_prof", "wnd_opt", "wnd_level"})
        hide_window(window);
    show_window("wnd_menu");
    hide_window("wnd_econf");
    player::load_profile();
}

void open_credits() {
    show_window("wnd_credits");
    hide_window("wnd_menu");
}

void ask_quit() {
    show_window("wnd_econf");
    hide_window("wnd_menu");
}

void confirm_quit() {
    hide_window("wnd_econf");
    quitting = true;
    // quit_fade overwrites the music volume on each frame, so the starting value is kept apart;
    // scaling the current volume again and again would compound the fade.
    resources::quit_volume = resources::music.volume;
}

void quit_fade() {
    if (!quitting) return;
    // This is the GUI's shared default, so it is not limited to the quit dialog.
    gui::default_fade_speed = quit_fade_speed;
    const gui::ielement& confirmation = gui::element_named("wnd_econf");
    // With a starting volume of 80 and the dialog's opacity down to 51, the music plays at 16.
    resources::music.volume =
        static_cast<int>(std::nearbyint(confirmation.opacity / 255.0f * resources::quit_volume));
    resources::music.ApplyMusicVolume();
    // Tests visible and not show: confirm_quit has already cleared show, so testing that would
    // stop the program before the fade.
    if (!confirmation.visible) engine::stop();
}

void new_player_keys() {
    if (!engine::key_pressed(engine::KEY_ENTER)) return;
    resources::sounds.PlaySound("click", false);
    create_profile();
}

void hover_sound() {
    resources::sounds.PlaySound("over", false);
}

void start_chapter(int chapter) {
    core::screen_state = core::state_game;
    hide_window("wnd_menu");
    hide_window("wnd_level");
    show_window("wnd_game");
    level::start_level(chapter);
}

}  // namespace frontend
