#include "level/trail_ending.h"

#include <algorithm>
#include <cmath>

#include "core/frame_state.h"
#include "core/paths.h"
#include "core/scene_still.h"
#include "core/screen_sequence.h"
#include "gui/element_list.h"
#include "gui/handlers.h"
#include "level/level.h"
#include "level/level_hooks.h"
#include "level/trail.h"
#include "player/profile.h"
#include "resources/draw_image.h"
#include "resources/geometry.h"
#include "resources/sounds.h"

namespace level {

namespace {

constexpr float flash_full = 255;
constexpr resources::TColour flash_colour = 0xFF7B79BD;

bool last_scene() {
    return is_last_scene(level.scene_name);
}

// The diary opens on the chapter just reached, through the pause menu's way there, which
// saves the scene first.
void go_to_diary() {
    gui::Handler::named("pause_to_diary")();
}

void begin_ending() {
    trail.ending = true;
    restart_storm();
    if (!last_scene()) resources::sounds.StopSound(level.scene_name);
    resources::sounds.PlaySound("stinger1_1", false);
    if (last_scene()) return;
    if (level.chapter == player::reached_chapter) ++player::reached_chapter;
    // A replayed chapter ends as the first play did: the storm and the diary come in from
    // black.
    core::menu_fade_alpha = 0;
}

// The last scene goes back to quest mode for its own ending.
void back_to_quest_mode() {
    for (int i = 0; i < level.quest_count; ++i) {
        if (level.quest_objs[i].name == "q_nolazer") {
            level.quest_objs[i].name = "q_lazer";
            break;
        }
    }
    gui::element_named("wnd_game").show = true;
    core::scene_frozen = false;
    resources::sounds.PlaySound("action", false);
    level.mode = "quest";
}

void draw_flash() {
    const resources::TColour colour =
        resources::WithAlpha(flash_colour, static_cast<int>(std::nearbyint(trail.end_flash)));
    const auto w = static_cast<float>(core::screen_width);
    const auto h = static_cast<float>(core::screen_height);
    resources::DrawImageRect("t1", colour, resources::blend_additive, 0, 0, w, h);
    for (float turn : {-1.0f, 1.0f}) {
        resources::DrawImageEx("t1", colour, resources::blend_additive, w / 2, h / 2,
                               turn * trail.end_timer / 6, 2.5f, 2.5f);
    }
}

// The storm plays under a fade from black; once it has finished the picture fades out again
// and the diary opens.
void first_chapter_ending(double t) {
    const bool finished = storm_frame();
    resources::StepTowards(core::menu_fade_alpha, finished ? 0.0f : 255.0f,
                           static_cast<float>(200 * t));
    core::menu_fade_alpha = std::min(core::menu_fade_alpha, 255.0f);
    if (core::menu_fade_alpha < 255) resources::fill_screen(0x000000, 255 - core::menu_fade_alpha);
    if (finished && core::menu_fade_alpha <= 0) go_to_diary();
}

}  // namespace

bool is_last_scene(std::string_view scene) {
    return scene == "scene10";
}

void end_scene(double t) {
    core::scene_frozen = true;
    if (!trail.ending) begin_ending();
    gui::element_named("wnd_game").show = false;
    trail.end_flash = std::min(flash_full, trail.end_flash + static_cast<float>(100 * t));
    trail.end_timer += static_cast<float>(50 * t);
    const bool first_chapter = level.chapter == 1;
    const bool timer_done = trail.end_timer >= flash_full;
    if (!first_chapter && !last_scene() && timer_done) {
        go_to_diary();
        return;
    }
    if (timer_done && last_scene()) {
        back_to_quest_mode();
        return;
    }
    if (!(first_chapter && timer_done)) draw_flash();
    if (first_chapter && trail.end_timer > flash_full) first_chapter_ending(t);
}

}  // namespace level
