/*
 * Runs a button for one frame: picture, on_draw, label, then the pointer. The label therefore lies
 * over whatever on_draw paints, and the highlight over both. A button without on_click ignores the
 * pointer altogether, with no hover call or highlight. The hovered flag persists between frames,
 * so on_hover is called once per entry.
 */
#include "gui/element_list.h"
#include "gui/elements.h"
#include "gui/gui_drawing.h"
#include "gui/hit_tests.h"
#include "resources/draw_image.h"

namespace gui {

namespace {

constexpr resources::TColourPair label_colours{white, 0xFFAA8833};
constexpr float label_scale = 0.8f;

}  // namespace

void ibutton::process() {
    if (!visible) return;
    base_step();
    const float left = origin_x() + x;
    const float top = origin_y() + y;
    if (!image.empty()) {
        resources::DrawImageRect(image, white_at(opacity), blend_normal, left, top, left + w,
                                 top + h);
    }
    if (on_draw) on_draw();
    draw_label(left, top);
    if (on_click) react_to_pointer(left, top);
}

void ibutton::draw_label(float left, float top) {
    // Zero means no font was chosen. The default is stored in the button, so a later change of
    // gui_font does not reach it.
    if (font_index == 0) font_index = gui_font;
    resources::TAsphyreFont* font = gui_font_at(font_index);
    // A zero colour_top selects the default pair, and colour_bottom is then ignored.
    const resources::TColourPair colours =
        colour_top != 0 ? resources::TColourPair{colour_top, colour_bottom} : label_colours;
    FontScale scale(font, text_scale != 0 ? text_scale : label_scale);
    resources::DrawTextCentred(font, {left + w / 2, top + h / 2}, caption, colours,
                               text_alpha(opacity));
}

// The click is not consumed: every button under the pointer fires in the same frame.
void ibutton::react_to_pointer(float left, float top) {
    if (!mouse_in_rect(left, top, w, h)) {
        hovered = false;
        return;
    }
    // Leaves hovered as it was, so a pointer that arrived during the fade-in gets its on_hover
    // once the window is opaque.
    if (disabled || !window_opaque()) return;
    if (!hovered && on_hover) on_hover();
    hovered = true;
    if (!image.empty()) {
        resources::DrawImageRect(image, resources::WithAlpha(white, rounded(opacity / 2)),
                                 blend_additive, left, top, left + w, top + h);
    }
    if (gui_clicked) {
        if (on_any_click) on_any_click();
        on_click();
    }
}

}  // namespace gui
