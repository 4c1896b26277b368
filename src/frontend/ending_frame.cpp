// The ending's picture, phase by phase: the figure's appearance and walk, the captions, the
// two pieces rising and parting, the last figure, then the title, play time and credits.
#include <cmath>
#include <string>

#include "core/frame_state.h"
#include "core/random.h"
#include "effects/particle_systems.h"
#include "engine/screen.h"
#include "frontend/credits.h"
#include "frontend/ending.h"
#include "frontend/windows.h"
#include "player/profile.h"
#include "puzzles/picture_scene.h"
#include "puzzles/screen_frame.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/fonts.h"
#include "resources/geometry.h"
#include "resources/loc_tables.h"
#include "resources/sounds.h"

namespace frontend {

EndingState ending;

namespace {

constexpr float caption_ms = 30000;
constexpr int overlay_particles = 4;
constexpr float pieces_top = 470, me_top = 500;

float ff() {
    return static_cast<float>(core::frame_factor);
}

int rounded(float value) {
    return static_cast<int>(std::nearbyint(value));
}

std::string caption_text(int number) {
    // Called with step + 1, so steps 0 to 9 read the entries scene10_bro1 to scene10_bro10.
    return resources::loc_strings.Get("scene10_bro" + std::to_string(number));
}

// The caption numbered step + 1, when it is the one due; the step moves on once it is gone.
void run_caption(int step) {
    // For a step that is not due, the || returns before ending_caption is called, so one caption
    // at a time moves the shared box.
    if (ending.step != step || !ending_caption(caption_text(step + 1), caption_ms)) return;
    ending.step = step + 1;
    ending.caption_leaving = false;
}

void walk_figure() {
    // Growing from 0.7 to 1 at a tenth per second takes 3 s; the reveal then takes 1 s. The exact
    // comparisons with 1 rely on StepTowards stopping on its target.
    resources::StepTowards(ending.figure_scale, 1, ff() / 10);
    if (ending.figure_scale == 1) resources::StepTowards(ending.figure_reveal, 1, ff());
    // After the arrival walk_x and walk_y are left alone here, so the bobbing and the later glide
    // can move them past the limits below.
    if (ending.figure_reveal != 1 || ending.arrived) return;
    ending.walk_phase += 10 * ff();
    // The wobble is added each frame, the walk each second.
    ending.walk_x += std::cos(ending.walk_phase) + 200 * ff();
    ending.walk_y += 2 * std::sin(ending.walk_phase) - 100 * ff();
    // Leaving the wobble aside, 200 per second brings the figure here in about 1.3 s; y reaches
    // its limit of -90 earlier, after about 0.9 s.
    if (ending.walk_x > 260) {
        ending.walk_x = 260;
        ending.arrived = true;
    }
    if (ending.walk_y < -90) ending.walk_y = -90;
}

void first_captions() {
    if (!ending.arrived) return;
    // When a caption is gone run_caption raises the step, and the loop's next pass starts the
    // following caption in the same frame.
    for (int step = 0; step < 8; ++step) {
        // Read before run_caption, which may raise the step to 8; the bob then still runs in that
        // last frame.
        const bool eighth = ending.step == 7;
        run_caption(step);
        // While the eighth caption shows, the figure bobs.
        if (step == 7 && eighth) {
            ending.walk_phase += 10 * ff();
            ending.walk_y += 2 * std::sin(ending.walk_phase);
        }
    }
}

void draw_figure(int alpha) {
    const bool moved = ending.walk_phase > 0;
    const float ox = moved ? ending.walk_x : 0, oy = moved ? ending.walk_y : 0;
    const float fy = 384 + 100 * ending.figure_scale;
    const float scale = ending.figure_scale;
    // Silhouette and picture cross-fade: at a reveal of 0.25 and an alpha of 255 they get 191 and
    // 64. The silhouette needs no walk offset, as the walk starts only once it is fully
    // transparent.
    const int shadow_alpha = rounded((1 - ending.figure_reveal) * static_cast<float>(alpha));
    resources::DrawImageEx("bro1", resources::WithAlpha(0xFF000000, shadow_alpha),
                           resources::blend_silhouette, 512, fy, 0, scale, scale);
    const int figure_alpha = rounded(static_cast<float>(alpha) * ending.figure_reveal);
    resources::DrawImageCentred("bro", resources::WithAlpha(0xFFFFFFFF, figure_alpha),
                                resources::blend_normal, 512 + ox, fy + oy, scale);
    if (ending.step == 7)
        resources::DrawImageCentred("bro2", resources::WithAlpha(0xFFFFFFFF, figure_alpha),
                                    resources::blend_normal, 512 + ox, fy + oy, scale);
}

void spark_beside_first_piece() {
    const auto colour = static_cast<resources::TColour>(
        64u << 24 | static_cast<unsigned>(128 + core::Random(128)) << 16 |
        static_cast<unsigned>(core::Random(128)) << 8 | static_cast<unsigned>(core::Random(128)));
    // The area follows the first piece, which is drawn at dn1_dx + 320 and 884 - lift: sparks
    // start 50 to 150 to the right of that point and within 50 above or below it.
    effects::emit(*effects::particle_systems[overlay_particles], "pflash", colour,
                  ending.dn1_dx + 370 + core::Random(100), 834 - ending.lift + core::Random(100),
                  core::Random(500) - 250.0f, core::Random(500) - 500.0f,
                  static_cast<float>(core::Random(10)), 256, resources::blend_additive, 0, 0, false,
                  false, 0);
}

// Once risen: the figure glides off, the pieces part, the first spins out, the last
// captions run.
void pieces_risen() {
    // draw_figure applies walk_x and walk_y only while the phase is above 0.
    ending.walk_phase = 1;
    resources::Approach(ending.walk_x, 500, 2.5f * ff());
    resources::Approach(ending.walk_y, 500, 2.5f * ff());
    // Tested before the timer advances, so the sound belongs to the first frame after the rise.
    if (ending.action_timer == 0) resources::sounds.PlaySound("action", false);
    ending.action_timer += 1000 * ff();
    if (ending.action_timer > 2000) {
        resources::Approach(ending.dn2_dx, -320, 2.5f * ff());
        resources::Approach(ending.dn1_dx, 150, 2.5f * ff());
        // Rounding counts 149.6 as arrived, so the spin-out need not wait for exactly 150.
        if (rounded(ending.dn1_dx) == 150) resources::Approach(ending.dn1_fade, 1, ff());
    }
    // True once the fade passes 0.5, so the last figure and the ninth caption begin while the
    // first piece is still spinning out.
    if (rounded(ending.dn1_fade) == 1) {
        // The last figure rises only while the ninth caption shows.
        if (ending.step == 8) resources::Approach(ending.me_rise, me_top, 2.5f * ff());
        run_caption(8);
        run_caption(9);
    }
    if (ending.dn1_fade == 0) spark_beside_first_piece();
}

void pieces(int alpha) {
    if (ending.step <= 7) return;
    if (ending.lift == 0) resources::sounds.PlaySound("moving", false);
    resources::Approach(ending.lift, pieces_top, 5 * ff());
    const float y = 884 - ending.lift;
    const float fade = ending.dn1_fade;
    // One value drives the whole spin-out: at a fade of 0.5 the piece has half its size and
    // opacity, with the angle at 250.
    resources::DrawImageEx(
        "dn1", resources::WithAlpha(0xFFFFFFFF, rounded((1 - fade) * static_cast<float>(alpha))),
        resources::blend_normal, ending.dn1_dx + 320, y, 500 * fade, 1 - fade, 1 - fade);
    resources::DrawImageCentred("dn2", resources::WithAlpha(0xFFFFFFFF, alpha),
                                resources::blend_normal, ending.dn2_dx + 320, y);
    if (rounded(ending.lift) == static_cast<int>(pieces_top)) pieces_risen();
}

void draw_shadowed(const resources::TAsphyreFont* font, const std::string& text, float x, float y,
                   resources::TColourPair colours, float alpha) {
    resources::DrawTextCentred(font, {x + 1, y + 1}, text, resources::ColourPair1(0xFF000000),
                               alpha);
    resources::DrawTextCentred(font, {x, y}, text, colours, alpha);
}

void title_and_credits(int alpha) {
    if (ending.step < 10) return;
    if (ending.credits_fade == 0) resources::sounds.PlaySound("sad", false);
    // Aimed beyond 1 so that the value really crosses it; it is then set back to exactly 1, the
    // value the scrolling and show_continue_button wait for.
    resources::Approach(ending.credits_fade, 1.1f, ff() / 2);
    if (ending.credits_fade >= 1) {
        ending.scroll += 20 * ff();
        ending.credits_fade = 1;
    }
    resources::DrawImageCentred(
        "title",
        resources::WithAlpha(0xFFFFFFFF, rounded(static_cast<float>(alpha) * ending.credits_fade)),
        resources::blend_normal, 392, 384 - ending.scroll);
    resources::TAsphyreFont* font = resources::Font(resources::fonts, resources::font_1);
    if (!font) return;
    const float t = static_cast<float>(alpha) * ending.credits_fade / 255;
    font->scale = 1;
    const std::string play_time =
        resources::loc_strings.Get("overall") + ": " +
        player::format_play_time(static_cast<double>(ending.overall_seconds));
    draw_shadowed(font, play_time, 392, 494 - ending.scroll,
                  resources::ColourPair(0xFFFFFFFF, 0xFFAAAAAA), t);
    const int count = resources::loc_credits.count();
    for (int i = 0; i < count; ++i) {
        font->scale = i == count - 1 ? 2 : 1;
        draw_credits_line(font, i, {392, 624 - ending.scroll + 30 * static_cast<float>(i)}, t);
    }
    font->scale = 1;
    // The block rises until its last line has passed above the middle of the picture.
    const int last = count > 0 ? count - 1 : 0;
    // Takes this frame's step back, so the block stands still. With 11 lines the last starts at
    // 924, and the scroll stops near 524, after about 26 s.
    if (624 - ending.scroll + 30 * static_cast<float>(last) < 400) ending.scroll -= 20 * ff();
}

void show_continue_button() {
    gui::ielement& button = gui::element_named("btn_cdemo10");
    // The visibility test makes the flash happen once, in the frame in which the button appears.
    if (ending.credits_fade < 1 || button.visible) return;
    puzzles::flash_over_button();
    button.visible = true;
}

}  // namespace

void ending_frame() {
    const int alpha = window_alpha("demo_lazer");
    // Standing at its start until the window is opaque, with the play time of that moment.
    if (window_shown("demo_lazer") && alpha < 255) {
        // Repeated on each frame of the fade-in, so whatever the phases below advance in that time
        // is thrown away.
        ending = EndingState{};
        ending.overall_seconds = std::llround(player::play_time);
    }
    resources::DrawImage("table2", resources::WithAlpha(0xFFFFFFFF, alpha), resources::blend_normal,
                         0, 0);
    // The opening spans 50 to 974 by 130 to 638, around the centre 512, 384. The pieces wait at y
    // 884 and the last figure at 934, below its lower edge.
    engine::clip_push(50, 130, 924, 508);
    walk_figure();
    resources::DrawImageCentred("demos", resources::WithAlpha(0xFFFFFFFF, alpha),
                                resources::blend_normal, 512, 384, 1.96f);
    // This may draw the caption box, so it comes after the backdrop, which would otherwise cover
    // it.
    first_captions();
    draw_figure(alpha);
    pieces(alpha);
    title_and_credits(alpha);
    resources::DrawImageCentred("me", resources::WithAlpha(0xFFFFFFFF, alpha),
                                resources::blend_normal, 772, 934 - ending.me_rise);
    resources::DrawOldFilm("old", alpha, 512, 384, 0);
    engine::clip_pop();
    resources::DrawImageCentred("demo_ram", resources::WithAlpha(0xFFFFFFFF, alpha),
                                resources::blend_normal, 512, 384, 0.98f);
    puzzles::draw_screen_frame(255);
    show_continue_button();
}

}  // namespace frontend
