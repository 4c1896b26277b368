// Drawing of the message windows. Texts are in the third font at its own size; everything
// takes the window's opacity.
#include <cmath>

#include "core/frame_state.h"
#include "core/paths.h"
#include "core/scene_still.h"
#include "engine/draw2d.h"
#include "engine/input.h"
#include "gui/element_list.h"
#include "level/level.h"
#include "level/messages.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/fonts.h"
#include "resources/loc_tables.h"

namespace level {

namespace {

constexpr resources::TColour black = 0xFF000000;
constexpr resources::TColour white = 0xFFFFFFFF;
constexpr float quick_message_seconds = 6;
constexpr float arrow_phase_per_second = 10;

struct Rect {
    float x, y, w, h;
};

Rect rect_of(const gui::ielement& window) {
    return {window.x, window.y, window.w, window.h};
}

int rounded(float opacity) {
    return static_cast<int>(std::nearbyint(opacity));
}

// The font object is shared: the inventory bar's tooltip sets the same font to 0.8, so the scale
// is put back to 1 before each use here, for measuring as well as for drawing.
resources::TAsphyreFont* message_font() {
    resources::TAsphyreFont* font = resources::Font(resources::fonts, resources::font_3);
    if (font) font->scale = 1;
    return font;
}

void text_in_rect(float x, float y, float w, float h, const std::string& text, float a) {
    resources::DrawTextInRect(message_font(), {x, y}, {w, h}, text, {black, black}, a / 255);
}

void text_centred(float x, float y, const std::string& text, float a) {
    resources::DrawTextCentred(message_font(), {x, y}, text, {black, black}, a / 255);
}

void picture_centred(const std::string& name, float x, float y, int alpha) {
    resources::DrawImageEx(name, resources::WithAlpha(white, alpha), resources::blend_normal, x, y,
                           0, 1, 1);
}

const std::string& text_of(const char* key) {
    return resources::loc_strings.Get(key);
}

// The picture of the object whose close-up has just been completed.
const tscene_obj* completed_spot() {
    // The index is checked against the table's capacity before either table is read; an index out
    // of range, or a mode other than the two below, gives no picture.
    if (level.ho_index < 0 || level.ho_index >= table_capacity) return nullptr;
    if (level.mode == "quest") return &level.quest_objs[level.ho_index];
    if (level.mode == "ispy") return &level.search_objs[level.ho_index];
    return nullptr;
}

}  // namespace

void draw_message() {
    const gui::ielement& window = gui::element_named("wnd_mes");
    const Rect r = rect_of(window);
    const float a = window.opacity;
    const std::string& text = gui::element_named("text_mes").caption;
    text_in_rect(r.x + 40, r.y + 90, r.w - 80, r.h - 40, text, a);
    // The second line of the knocking dialogue keeps the portrait of the first.
    const bool dialogue_goes_on = text == text_of("scene2_start2") && window.show;
    // message_ok sets the window's opacity to 0 before it shows the second line, so a portrait
    // that followed the fade would blink between the two. Once that line is confirmed, show is
    // false and the portrait fades with the window.
    const int portrait_alpha = dialogue_goes_on ? 255 : rounded(a);
    resources::DrawImage("face", resources::WithAlpha(white, portrait_alpha),
                         resources::blend_normal, 0, static_cast<float>(core::screen_height - 400));
}

void draw_quick_message() {
    gui::ielement& band = gui::element_named("wnd_mes2");
    // A freeze dismisses the band and clears its timer, so a quick message does not carry on
    // counting behind a story message.
    if (core::scene_frozen) {
        band.timer = 0;
        band.show = false;
    }
    const float a = band.opacity;
    // The caption of this band holds a key, possibly ending in "#1" or "#2", and is looked up
    // here; the captions of the story message and the note already hold the finished text.
    const std::string& text = resources::loc_strings.Get(gui::element_named("text_mes2").caption);
    const float text_width = static_cast<float>(core::screen_width - 128);
    // A text at least as wide as the wrapping width, the screen less 128, needs a second line, and
    // the strip grows from 55 to 80 pixels.
    const bool two_lines = resources::TextWidth(message_font(), text) >= text_width;
    const resources::TColour colour = resources::WithAlpha(0xCC220000, rounded(a));
    engine::set_blend_mode(engine::BlendMode::normal);
    engine::fill_rect(0, 0, static_cast<float>(core::screen_width), two_lines ? 80.0f : 55.0f,
                      colour & 0xFFFFFF, static_cast<std::uint8_t>(resources::AlphaOf(colour)));
    // Time is counted in game seconds from the first visible frame, so a paused game does not use
    // up the message's six seconds. After show is cleared the band is still drawn while its
    // opacity falls.
    if (a > 0) {
        band.timer += static_cast<float>(core::frame_factor);
        if (band.timer > quick_message_seconds) {
            band.show = false;
            band.timer = 0;
        }
    }
    // A black copy one pixel right and down is drawn first, as a shadow that keeps the light text
    // legible over the scene.
    resources::DrawTextInRect(message_font(), {65, 15}, {text_width, 0}, text, {black, black},
                              a / 255);
    resources::DrawTextInRect(message_font(), {64, 14}, {text_width, 0}, text,
                              {0xFFFFFF99, 0xFFFFFF99}, a / 255);
}

void draw_note() {
    gui::ielement& note = gui::element_named("wnd_imes");
    const Rect r = rect_of(note);
    const float a = note.opacity;
    const std::string& text = gui::element_named("text_imes").caption;
    text_in_rect(r.x + 40, r.y + 110, r.w - 80, r.h - 40, text, a);
    // The x is the middle of the window: with x 100 and width 400 it is 100 + 40 + 160 = 300.
    text_centred(r.x + 40 + (r.w - 80) / 2, r.y + 270, text_of("click_cont"), a);

    // The window's timer is the arrow's bobbing phase.
    note.timer += static_cast<float>(arrow_phase_per_second * core::frame_factor);
    // The arrow swings 5 pixels either way; at 10 radians a second one full swing takes about 0.63
    // seconds.
    const float bob = 5 * std::sin(note.timer);
    const int alpha = rounded(a);
    // The note does not store its key, so the hint is recognised by comparing texts. Notes other
    // than these three have no arrow.
    if (text == text_of("hint2")) {
        picture_centred("har", r.x + r.w + 60 + bob, r.y + 100, alpha);
    } else if (text == text_of("hint1")) {
        picture_centred("hal", r.x + r.w - 620 - bob, r.y + 420 + bob, alpha);
    } else if (text == text_of("hint5")) {
        picture_centred("had", r.x + r.w - 560, r.y + 405 + bob, alpha);
    }
    // Only a fully opaque note can be dismissed, so a click made while it is still fading in does
    // not close it unread.
    if (a == 255 && (core::clicked || engine::mouse_pressed(engine::MOUSE_RIGHT))) hide_note();
}

void draw_clue() {
    const gui::ielement& clue = gui::element_named("wnd_fclue");
    // The clue window borrows the place and size of the story window but fades by its own opacity.
    const Rect r = rect_of(gui::element_named("wnd_mes"));
    const float a = clue.opacity;
    text_centred(r.x + 40 + (r.w - 80) / 2, r.y + 10, text_of("clue1"), a);
    text_in_rect(r.x + 40, r.y + 50, r.w - 80, r.h - 40, text_of("clue"), a);
    text_in_rect(r.x + 40, r.y + 80, r.w - 80, r.h - 40, text_of("clue2"), a);
    if (const tscene_obj* spot = completed_spot()) {
        picture_centred(spot->name, static_cast<float>(core::screen_width) / 2,
                        static_cast<float>(core::screen_height) / 2 + 10, rounded(a));
    }
}

}  // namespace level
