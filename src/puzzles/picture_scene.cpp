#include "puzzles/picture_scene.h"

#include <cmath>

#include "core/frame_state.h"
#include "core/paths.h"
#include "core/random.h"
#include "effects/particle_systems.h"
#include "engine/texture.h"
#include "gui/element_list.h"
#include "level/level.h"
#include "puzzles/puzzle_table.h"
#include "puzzles/screen_frame.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/fonts.h"
#include "resources/images.h"
#include "resources/loc_tables.h"

namespace puzzles {

PictureScene picture_scene;

namespace {

constexpr float centre_x = 512, centre_y = 384;
constexpr float button_delay_ms = 1000;
constexpr int overlay_particles = 4;

// The second chapter's picture carries the words found in the safe.
void draw_scene2_words(int alpha) {
    resources::TAsphyreFont* font = resources::Font(resources::fonts, resources::font_3);
    if (!font) return;
    font->scale = 1;
    resources::DrawTextInRect(font, {300, 245}, {410, 300},
                              resources::loc_strings.Get("scene2_demo_osafe"),
                              resources::ColourPair1(0xFF2C0A0B), alpha / 255.0f);
}

// A slow sway between -1.875 and 0.625 degrees.
float sway_at(float phase) {
    return (5 * std::sin(phase) - 2.5f) / 4;
}

// The sway of the next frame, a frame as long as this one on: its turned pictures are made
// ahead on a worker thread whenever it turns them by a new step.
void turn_pictures_ahead(const PictureScene& scene) {
    const float sway = sway_at(scene.demo_phase + 0.2f * static_cast<float>(core::frame_factor));
    resources::TurnImageAhead("demos", sway);
    resources::TurnImageAhead("demo_ram", sway);
}

}  // namespace

void picture_scene_ahead() {
    turn_pictures_ahead(picture_scene);
}

const gui::ielement* picture_covering_the_screen() {
    const PuzzleInfo* puzzle = puzzle_of_current_scene();
    if (!puzzle) return nullptr;
    const gui::ielement& window = gui::element_named(puzzle->picture_window());
    // Shown at full opacity, it stays so for the whole frame; fading out it may not.
    if (!window.show || window.opacity < 255) return nullptr;
    // Every picture window draws the table over the whole screen first, at its opacity.
    const engine::Texture* table = resources::ImageTexture(*resources::images_current, "table2");
    const bool covers = table && table->opaque && table->width >= core::screen_width &&
                        table->height >= core::screen_height;
    return covers ? &window : nullptr;
}

void flash_over_button() {
    effects::TParticleSystem& overlay = *effects::particle_systems[overlay_particles];
    for (int i = 0; i < 101; ++i) {
        effects::emit(overlay, "pflash", 0xFFAA8822, 416.0f + core::Random(192),
                      678.0f + core::Random(48), core::Random(20) - 10.0f, core::Random(20) - 10.0f,
                      core::Random(10) / 10.0f, 256, resources::blend_additive, 0, 0, false, false,
                      0);
    }
}

void demo_frame() {
    const PuzzleInfo* puzzle = puzzle_of_current_scene();
    if (!puzzle) return;
    const int alpha = static_cast<int>(gui::element_named(puzzle->picture_window()).opacity + 0.5f);
    PictureScene& scene = picture_scene;
    if (alpha == 0) scene.demo_timer = 0;
    const auto frame_factor = static_cast<float>(core::frame_factor);
    scene.demo_phase += 0.2f * frame_factor;
    const resources::TColour white = resources::WithAlpha(0xFFFFFFFF, alpha);
    resources::DrawImage("table2", white, resources::blend_normal, 0, 0);
    const float sway = sway_at(scene.demo_phase);
    resources::DrawImageEx("demos", white, resources::blend_normal, centre_x, centre_y, sway, 1.96f,
                           1.96f);
    if (level::level.scene_name == "scene2") draw_scene2_words(alpha);
    resources::DrawOldFilm("old", alpha, centre_x, centre_y, sway);
    resources::DrawImageEx("demo_ram", white, resources::blend_normal, centre_x, centre_y, sway,
                           0.98f, 0.98f);
    draw_screen_frame(255);
    turn_pictures_ahead(scene);
    scene.demo_timer += 1000 * frame_factor;
    gui::ielement& button = gui::element_named(puzzle->continue_button());
    if (scene.demo_timer > button_delay_ms && !button.visible) {
        flash_over_button();
        button.visible = true;
    }
}

}  // namespace puzzles
