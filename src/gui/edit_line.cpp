#include <algorithm>
#include <string>

#include "engine/input.h"
#include "gui/element_list.h"
#include "gui/elements.h"
#include "gui/gui_drawing.h"
#include "resources/draw_image.h"

namespace gui {

namespace {

// The text stops this far short of the edit's right end (the frame and the cursor).
constexpr float text_margin = 58.0f;
constexpr float text_indent = 24.0f;
constexpr float blinks_per_second = 5.0f;

bool ascii_letter_or_digit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Drops the last UTF-8 character, all of its bytes.
void drop_last_character(std::string& text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0) != 0x80) break;
    }
}

int character_count(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

iedit::iedit(std::string name, float x, float y, float w, float h, std::string caption,
             bool visible)
    : ielement(std::move(name), x, y, w, h, std::move(caption), visible) {
    engine::text_input_begin(this->caption, -1);
}

void iedit::process() {
    if (!visible) return;
    base_step();
    if (window_opaque()) take_typed_text();
    const float left = origin_x() + x;
    const float top = origin_y() + y;
    if (!image.empty()) {
        resources::DrawImageRect(image, white_at(opacity), blend_normal, left, top, left + w,
                                 top + h);
    }
    blink += blinks_per_second * gui_frame_factor;
    const bool cursor_shown = rounded(blink) % 2 == 0;
    resources::DrawText(the_gui_font(), {left + text_indent, top + h / 2 - 12},
                        cursor_shown ? caption + "|" : caption, {colour_top, colour_bottom},
                        text_alpha(opacity));
}

// A character that is not an ASCII letter or digit, or one that makes the text too wide,
// vanishes in the frame it is typed; the input is held at the shortened length until then.
bool iedit::holds(const std::string& text) const {
    if (!std::all_of(text.begin(), text.end(), ascii_letter_or_digit)) return false;
    resources::TAsphyreFont* font = the_gui_font();
    FontScale scale(font, 1.0f);
    return resources::TextWidth(font, text) < w - text_margin;
}

void iedit::take_typed_text() {
    caption = engine::text_input();
    if (holds(caption)) {
        engine::text_input_begin(caption, -1);
        return;
    }
    drop_last_character(caption);
    engine::text_input_begin(caption, character_count(caption));
}

}  // namespace gui
