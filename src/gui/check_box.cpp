/*
 * Sizes the check box from its caption and tick picture, toggles it on a click, then draws box,
 * tick and label. Measuring comes first, so the clickable area covers the caption too, and
 * toggling precedes drawing, so the tick changes in the same frame.
 */
#include "gui/element_list.h"
#include "gui/elements.h"
#include "gui/gui_drawing.h"
#include "gui/hit_tests.h"
#include "resources/draw_image.h"

namespace gui {

void icheck::process() {
    if (!visible) return;
    base_step();
    resources::TAsphyreFont* font = the_gui_font();
    // Must be in place before TextWidth, so the measured width matches the drawn text.
    FontScale scale(font, text_scale);
    const float tick_w = static_cast<float>(resources::ImageWidth(tick_image));
    w = resources::TextWidth(font, caption) + tick_w;
    h = static_cast<float>(resources::ImageHeight(tick_image));

    // x is the middle of picture and caption together, while y is their top.
    const float left = origin_x() + x - w / 2;
    const float top = origin_y() + y;
    if (mouse_in_rect(left, top, w, h) && window_opaque() && gui_clicked) {
        if (on_any_click) on_any_click();
        checked = !checked;
    }
    const auto box_x = static_cast<float>(rounded(left));
    if (!image.empty()) resources::DrawImage(image, white_at(opacity), blend_normal, box_x, top);
    if (!tick_image.empty() && checked) {
        resources::DrawImage(tick_image, white_at(opacity), blend_normal, box_x, top);
    }
    // With a 20-pixel tick, an 80-pixel caption and a centre at 300, the box starts at 250 and the
    // label at 270.
    const resources::TPoint label{
        static_cast<float>(rounded(origin_x() + x + tick_w - w / 2)),
        static_cast<float>(rounded(top + h / 2 - resources::TextHeight(font) / 2))};
    resources::DrawText(font, label, caption, {colour_top, colour_bottom}, text_alpha(opacity));
}

}  // namespace gui
