// The twelve scenes' backdrops and the light flicker. Phases run on from scene to scene.
#include "level/scene_backdrop.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/frame_state.h"
#include "core/paths.h"
#include "core/random.h"
#include "gui/element_list.h"
#include "level/ambience_parts.h"
#include "level/level.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/sounds.h"

namespace level {

namespace {

constexpr resources::TColour white = 0xFFFFFFFF;
constexpr int normal = resources::blend_normal;
constexpr int additive = resources::blend_additive;

// Grows while the shore or the portal hall is drawn and is not reset between them. The shore takes
// it as the palms' swing in radians, the hall as the lights' pulse and the portal's turn.
float sway = 0;
float smoke_frame = 0;
float flicker_speed = 2;
float flicker_phase = 0;

float W() {
    return static_cast<float>(core::screen_width);
}

float H() {
    return static_cast<float>(core::screen_height);
}

float frame_time() {
    return static_cast<float>(core::frame_factor);
}

void picture(const char* name, float x, float y) {
    resources::DrawImage(name, white, normal, x, y);
}

bool demo_shown(const char* window) {
    return gui::element_named(window).show;
}

// What the scene looks like once its puzzle is solved and its demonstration is over.
bool after_the_demo(const char* demo) {
    // False in quest mode, so the solved look appears only from the search onwards, and during the
    // search only once the demonstration window is no longer shown.
    return level.mode == "trail" || (level.mode == "ispy" && !demo_shown(demo));
}

void palms() {
    const float s = 8 * std::sin(sway);
    // Only the first two corner offsets carry the swing, at most 8 pixels either way; the last two
    // stay put, so the tree leans instead of sliding.
    resources::DrawImageQuad("palm", white, normal, 710, 70, s, 0, s, 0, 0, 0, 0, 0);
    // The second palm is drawn smaller and sways out of step.
    const float s2 = 8 * std::sin(60 + sway);
    // The 60 in its phase is radians: nine full turns and about 3.45 more, so this palm leans
    // nearly opposite to the first.
    resources::DrawImageQuad("palm", white, normal, -100, 50, s2 - 70, 0, s2 - 134, 0, -64, -64, 0,
                             -64);
}

void shore() {
    sway += frame_time();
    picture("bg", 0, 0);
    const bool sky = level.mode == "quest" || (level.mode == "ispy" && demo_shown("demo_trans"));
    if (sky) picture("sky", 150, 0);
    draw_water(0, 225);
    draw_waterfall(W() - 400, 0);
    picture("rock", W() - 380, 105);
    picture("rock", -100, 105);
    picture("shar", -20, 200);
    resources::DrawImageStrip("smoke", smoke_frame, white, 245, 150, 10 * frame_time(), 10, 6, 6,
                              normal);
    // The quest value slows and weakens the fire: at 0 a burst comes every 20 ms and is thrown
    // upwards, at 2 every 60 ms with no upward speed left.
    if (level.quest_obj_exists("q_fire")) scene1_fire(200, 300, level.quest_value("q_fire"));
    palms();
}

void lit_room(bool glows) {
    picture("bg", 0, 0);
    side_fire(140, 530);
    if (glows) scene2_glows(590, 160);
    picture("window", 496, 113);
}

void portal_hall() {
    sway += frame_time();
    // Stays between 64 and 128. The first light takes it as its alpha and the second takes 255 -
    // v, from 191 down to 127, so neither goes dark.
    const float v = std::fabs(64 * std::sin(sway)) + 64;
    const int pulse = static_cast<int>(std::lround(v));
    picture("bg", 0, 0);
    resources::DrawImageEx("pflash", resources::WithAlpha(0xFFFFFFAA, pulse), additive, 700, 0, 0,
                           10, 10);
    // Two lights pulsing against each other.
    resources::DrawImage("light", resources::WithAlpha(white, pulse), additive, 500, 0);
    resources::DrawImage("light",
                         resources::WithAlpha(white, static_cast<int>(std::lround(255 - v))),
                         additive, 550, -50);
    scene4_fires();
    if (!after_the_demo("demo_unlock")) return;
    const float cx = W() / 2 - 18, cy = H() / 2 - 72;
    // Two copies turn against each other at the same rate, the larger first so that the smaller
    // lies over it.
    resources::DrawImageEx("portal", white, normal, cx, cy, -10 * sway, 1.5f, 1.5f);
    resources::DrawImageEx("portal", white, normal, cx, cy, 10 * sway, 1, 1);
    portal_sparkles();
}

void garden() {
    picture("bg", 0, 0);
    if (!after_the_demo("demo_statue")) return;
    // Stopping the sound is repeated on each frame that draws the hole, so a fountain started in
    // the meantime falls silent again by the next frame.
    picture("hole", 439, 369);
    // The basin is drained: no fountain plays over it.
    resources::sounds.StopSound("fountain");
}

}  // namespace

void scene_backdrop() {
    // A scene name outside this chain draws nothing at all, not even a background.
    const std::string& scene = level.scene_name;
    if (scene == "scene1") {
        shore();
    } else if (scene == "scene2") {
        lit_room(true);
    } else if (scene == "scene11") {
        lit_room(false);
    } else if (scene == "scene4") {
        portal_hall();
    } else if (scene == "scene5") {
        picture("bg", 0, 0);
        scene5_glows(10, 10);
    } else if (scene == "scene8") {
        garden();
    } else if (scene == "scene6") {
        picture("bg", 0, 0);
        study_dust();
    } else if (scene == "scene7") {
        picture("bg", 0, 0);
        cellar_drips();
    } else if (scene == "scene12") {
        picture("bg", 0, 0);
        coil_sparks();
    } else if (scene == "scene3" || scene == "scene9" || scene == "scene10") {
        picture("bg", 0, 0);
    }
}

void light_flicker() {
    // The beacon's lens shines over the lamp itself, so its glimmer comes after the objects.
    if (level.scene_name == "scene10" && level.quest_obj_exists("q_nolazer")) beacon_glimmer();
    flicker_phase += flicker_speed * frame_time();
    // Swings between 0 and 30, so the orange stays faint. While it is at 5 or less, each frame
    // picks a new speed from 1 to 5.9; the added 1 keeps the phase moving.
    const float b = std::fabs(30 * std::sin(flicker_phase));
    // A new pace each time the light dips.
    if (b <= 5) flicker_speed = static_cast<float>(core::Random(50)) / 10 + 1;
    resources::DrawImageRect("alpha",
                             resources::WithAlpha(0xFFFF4400, static_cast<int>(std::lround(b))),
                             additive, 0, 0, W(), H());
}

}  // namespace level
