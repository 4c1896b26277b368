// The ending's captions and its way back to the main menu.
#include "core/frame_state.h"
#include "core/scene_still.h"
#include "core/screen_sequence.h"
#include "frontend/diary_state.h"
#include "frontend/ending.h"
#include "frontend/main_menu.h"
#include "frontend/windows.h"
#include "level/level.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/fonts.h"
#include "resources/geometry.h"
#include "resources/loc_tables.h"
#include "resources/music.h"
#include "resources/sounds.h"

namespace frontend {

CaptionBox ending_caption_box;

namespace {

constexpr float fade_rate = 2.5f;
// A fade-out counts as finished below this alpha, not at exactly 0.
constexpr float gone_below = 0.1f;

void draw_caption_box(const std::string& text) {
    const float c = ending_caption_box.alpha;
    const int alpha = static_cast<int>(std::nearbyint(window_alpha("demo_lazer") * c));
    const resources::TColour box = resources::WithAlpha(0xFFFFFFFF, alpha);
    // Twice over, for a deeper box.
    for (int i = 0; i < 2; ++i)
        resources::DrawImageEx("gwnd_t", box, resources::blend_normal, 367, 394, 0, 1, 1);
    resources::TAsphyreFont* font = resources::Font(resources::fonts, resources::font_3);
    if (!font) return;
    font->scale = 1;
    // c enters twice, so the text lags behind the box: with an opaque window and c at 0.5 the box
    // has half its opacity and the text a quarter.
    const float t = static_cast<float>(window_alpha("demo_lazer")) * c * c / 255;
    // A black copy one pixel right and down goes first, as the shadow of the coloured text.
    resources::DrawTextInRect(font, {143, 315}, {450, 300}, text,
                              resources::ColourPair1(0xFF000000), t);
    resources::DrawTextInRect(font, {142, 314}, {450, 300}, text,
                              resources::ColourPair(0xFFFFFFFF, 0xFFAA8833), t);
    resources::DrawTextCentred(font, {367, 494}, resources::loc_strings.Get("click_cont"),
                               resources::ColourPair1(0xFFAAAAAA), t);
}

}  // namespace

// The box's state and caption_leaving both outlive the call. The caller has to clear
// caption_leaving once this returns true, as run_caption does, or the next caption would start by
// fading out.
bool ending_caption(const std::string& text, float duration_ms) {
    CaptionBox& box = ending_caption_box;
    const auto ff = static_cast<float>(core::frame_factor);
    bool gone = false;
    if (ending.caption_leaving) {
        // Held back while leaving, so the next caption starts with its time practically unspent:
        // only the one frame added below remains.
        box.timer_ms = 0;
        resources::Approach(box.alpha, 0, fade_rate * ff);
        gone = box.alpha < gone_below;
    } else {
        resources::Approach(box.alpha, 1, fade_rate * ff);
    }
    box.timer_ms += 1000 * ff;
    // A click dismisses it at any point, also while it is still fading in; an inactive
    // window's stopped clock times nothing out.
    if (core::clicked || (box.timer_ms > duration_ms && ff != 0)) ending.caption_leaving = true;
    draw_caption_box(text);
    return gone;
}

void ending_continue() {
    // title_and_credits starts this sound, and it may still be playing.
    resources::sounds.StopSound("sad");
    // The scene's ambience loop plays under its name.
    resources::sounds.StopSound(level::level.scene_name);
    hide_window("demo_lazer");
    // The diary window shown below sets itself up afresh on its next frame only if this is false.
    diary_initialised = false;
    core::scene_frozen = false;
    core::screen_state = core::state_menu;
    hide_window("wnd_menu");
    show_window("wnd_level");
    hide_window("wnd_pause");
    back_to_menu();
    core::menu_fade_alpha = 255;
    resources::music.StopMusic();
    resources::music.StopMusic();
    resources::music.PlayMusic("music", true);
}

}  // namespace frontend
