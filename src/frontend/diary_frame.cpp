/*
 * Draws the diary each frame, either its opening or the open book. What lasts between frames is
 * kept in the global diary, while a DiaryFrame made anew each time carries the scene and the
 * alphas to the drawing steps. When diary_initialised is false, the next frame first resets that
 * state for a new visit.
 */
#include <cmath>

#include "core/frame_state.h"
#include "effects/particle_systems.h"
#include "frontend/diary.h"
#include "frontend/diary_parts.h"
#include "frontend/diary_state.h"
#include "frontend/windows.h"
#include "gui/handlers.h"
#include "player/profile.h"
#include "resources/loc_tables.h"

namespace frontend {

Diary diary;

namespace {

// A fresh visit opens on the newest chapter; the bursts keep their clocks.
void set_up() {
    const DiaryClocks clocks = diary.clocks;
    diary = Diary{};
    diary.clocks = clocks;
    diary.shown_chapter = player::reached_chapter;
    effects::clear_particles(*effects::particle_systems[8]);
    effects::clear_particles(*effects::particle_systems[9]);
    diary_initialised = true;
}

DiaryFrame work_out_frame() {
    DiaryFrame frame;
    frame.scene = resources::chapter_scene_number(diary.shown_chapter);
    frame.alpha = window_alpha("wnd_level");
    frame.panel_alpha = window_shown("wnd_level") ? 255 : frame.alpha;
    // The page's content fades with both the window and the turn: a turn_fade of 102 at alpha 200
    // gives 153 * 200 / 255 = 120.
    frame.content_alpha =
        static_cast<int>(std::nearbyint((255 - diary.turn_fade) * frame.alpha / 255));
    return frame;
}

void process_particles(int system) {
    effects::TParticleSystem& particles = *effects::particle_systems[system];
    effects::set_frame_time(particles, static_cast<float>(core::frame_factor));
    effects::process(particles);
}

// The order of the calls is the order of the layers: the turning page covers the picture and
// texts, and the candle and zoom light come over them.
void run_open_diary(const DiaryFrame& frame) {
    draw_open_book(frame);
    turn_pages(frame);
    label_start_button();
    test_start(frame);
    if (diary.starting) run_start_sequence();
    draw_chapter_picture(frame);
    if (!diary.starting && !diary.start_ready) draw_page_texts(frame);
    draw_turning_page(frame);
    draw_candle(frame);
    draw_zoom_effects(frame);
    emit_open_diary_sparkles();
    process_particles(8);
    // A request the diary could not take now is dropped, not kept for later.
    diary_start_request = false;
}

}  // namespace

void diary_frame() {
    if (!diary_initialised) set_up();
    DiaryFrame frame = work_out_frame();
    // run_opening clears this flag when the cover is fully open, so the open book is first drawn
    // in the following frame.
    if (diary.opening) {
        run_opening(frame);
        process_particles(8);
    } else {
        run_open_diary(frame);
    }
}

void register_diary_handlers() {
    gui::register_handler("diary_frame", diary_frame);
}

}  // namespace frontend
