// Starting the shown chapter: its picture flies to the screen's centre and grows until it
// covers the screen, the music fading with it, and the chapter starts a frame later.
#include <cmath>

#include "core/frame_state.h"
#include "core/paths.h"
#include "core/pointer.h"
#include "frontend/diary.h"
#include "frontend/diary_parts.h"
#include "frontend/diary_state.h"
#include "frontend/main_menu.h"
#include "gui/element_list.h"
#include "level/level_start.h"
#include "resources/geometry.h"
#include "resources/music.h"
#include "resources/sounds.h"

namespace frontend {

namespace {

constexpr float flight_rate = 5;

float screen_w() {
    return static_cast<float>(core::screen_width);
}
float screen_h() {
    return static_cast<float>(core::screen_height);
}

bool picture_centred() {
    return std::fabs(diary.preview_x - screen_w() / 2) < 1 &&
           std::fabs(diary.preview_y - screen_h() / 2) < 1;
}

// Growing to the scale that covers the screen, the picture takes the music down to silence.
void grow_picture(float frame_factor) {
    const float full_sx = screen_w() / picture_width;
    const float full_sy = screen_h() / picture_height;
    resources::music.volume = static_cast<int>(std::nearbyint(
        static_cast<float>(resources::quit_volume) * (1 - diary.preview_sx / full_sx)));
    resources::music.ApplyMusicVolume();
    resources::StepTowards(diary.preview_sx, full_sx, frame_factor);
    resources::StepTowards(diary.preview_sy, full_sy, frame_factor);
}

}  // namespace

void test_start(const DiaryFrame& frame) {
    if (frame.alpha != 255 || diary.starting || diary.turn != PageTurn::none) return;
    const bool picture_clicked = picture_hit() && core::clicked;
    if (!picture_clicked && !diary_start_request) return;
    if (picture_clicked) core::clicked = false;
    resources::quit_volume = resources::music.volume;
    core::click_effects_off = true;
    diary.starting = true;
    level::prepare_level(diary.shown_chapter);
    resources::sounds.PlaySound("wah", false);
    // The button's press was heard already; the cursor, silenced from now on, would have
    // clicked for the picture.
    if (!diary_start_request) resources::sounds.PlaySound("click", false);
}

void run_start_sequence() {
    gui::element_named("wnd_level").caption.clear();
    gui::element_named("btn_13a").visible = false;
    const auto frame_factor = static_cast<float>(core::frame_factor);
    resources::Approach(diary.preview_x, screen_w() / 2, flight_rate * frame_factor);
    resources::Approach(diary.preview_y, screen_h() / 2, flight_rate * frame_factor);
    if (picture_centred()) grow_picture(frame_factor);
    const bool covers_screen =
        static_cast<int>(std::nearbyint(diary.preview_sx * picture_width)) == core::screen_width;
    if (covers_screen && diary.start_ready) {
        core::click_effects_off = false;
        diary.starting = false;
        start_chapter(diary.shown_chapter);
    }
    // Raised once, so the chapter starts on the frame after the picture first covers the
    // screen.
    if (covers_screen && !diary.start_reached) {
        diary.start_reached = true;
        diary.start_ready = true;
    }
}

}  // namespace frontend
