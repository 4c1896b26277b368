// The three logo splashes at start: each fades in over a second, stays three seconds (or
// until a click once it has fully appeared) and cross-fades into the next.
#include <algorithm>
#include <cmath>

#include "app/screen_sequence.h"
#include "core/frame_state.h"
#include "core/paths.h"
#include "core/scene_still.h"
#include "core/screen_sequence.h"
#include "engine/texture.h"
#include "player/options_file.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/images.h"
#include "resources/music.h"
#include "resources/sounds.h"

namespace app {

// Milliseconds of game time since the current splash began, its fade-in included.
float splash_timer = 0;
// Runs from 0 to 255 in each fade. The logos leave it at 255, and the menu goes on from that value
// for its screen frame.
float fade_alpha = 0;

namespace {

constexpr float logo_ms = 3000;

int faded(float alpha) {
    return static_cast<int>(std::nearbyint(alpha));
}

void draw_logo(const char* name, float alpha) {
    resources::DrawImage(name, resources::WithAlpha(0xFFFFFFFF, faded(alpha)), 1, 0, 0);
}

// The portal logo is optional. This is asked at the start to choose the first splash, and again in
// the next one to choose between fading from that logo and from black.
bool portal_exists() {
    return resources::images_main.Find("portal") != nullptr;
}

}  // namespace

void run_start_state() {
    resources::music.SetMusicFolder(core::data_folder + "music/");
    player::read_music_volume(core::user_folder);
    resources::music.PlayMusic("music", true);
    resources::images_current = &resources::images_main;
    resources::LoadSplashImages();
    // Decoded while the logos show, instead of in the frames after them.
    resources::PrepareCommonImages();
    resources::tsounds::PrepareSounds(core::data_folder + "sounds/");
    splash_timer = 0;
    fade_alpha = 0;
    // Asked only after LoadSplashImages, which has to run before the lookup can find the image.
    core::screen_state = portal_exists() ? core::state_logo_portal : core::state_logo_pub;
}

void run_logo_state() {
    // The new logo is drawn opaque and what came before lies over it with falling alpha: at
    // fade_alpha 51 the cover still has 204.
    const float cover = 255 - fade_alpha;
    if (core::screen_state == core::state_logo_portal) {
        draw_logo("portal", 255);
        resources::fill_screen(0x000000, cover);
    } else if (core::screen_state == core::state_logo_pub) {
        draw_logo("pub", 255);
        if (portal_exists()) {
            draw_logo("portal", cover);
        } else {
            resources::fill_screen(0x000000, cover);
        }
    } else {
        draw_logo("dev", 255);
        draw_logo("pub", cover);
    }
    fade_alpha = std::min(255.0f, fade_alpha + static_cast<float>(255 * core::frame_factor));
    splash_timer += static_cast<float>(1000 * core::frame_factor);
    // The timer started with the fade-in, so of the three seconds about two show the logo alone.
    if (std::fabs(splash_timer) > logo_ms || (core::clicked && fade_alpha >= 255)) {
        fade_alpha = 0;
        splash_timer = 0;
        // Relies on the logo states and the fade-out following one another in number.
        ++core::screen_state;
    }
}

void run_logo_fade_out() {
    fade_alpha += static_cast<float>(255 * core::frame_factor);
    if (fade_alpha < 255) draw_logo("dev", 255 - fade_alpha);
    if (fade_alpha < 255) return;
    fade_alpha = 255;
    // Reached once, at the end of the fade: the still's texture must exist before the target that
    // draws into it.
    core::snapshot_texture = engine::texture_blank(512, 512, 0);
    core::snapshot_target = engine::target_create(core::snapshot_texture);
    resources::LoadCommonImages();
    core::screen_state = core::state_loading;
}

}  // namespace app
