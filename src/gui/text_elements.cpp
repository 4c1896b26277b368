/*
 * Draws captions in the shared GUI font, a text's centred at half its height and a memo's laid out
 * in its rectangle. Hidden elements return before base_step, so neither that step nor the drawing
 * runs.
 */
#include "gui/elements.h"
#include "gui/gui_drawing.h"

namespace gui {

void itext::process() {
    if (!visible) return;
    base_step();
    resources::TAsphyreFont* font = the_gui_font();
    FontScale scale(font, text_scale);
    resources::DrawTextCentred(font, {origin_x() + x, origin_y() + y + h / 2}, caption,
                               {colour_top, colour_bottom}, text_alpha(opacity));
}

void imemo::process() {
    if (!visible) return;
    base_step();
    resources::TAsphyreFont* font = the_gui_font();
    FontScale scale(font, text_scale);
    resources::DrawTextInRect(font, {origin_x() + x, origin_y() + y}, {w, h}, caption,
                              {colour_top, colour_bottom}, text_alpha(opacity));
}

}  // namespace gui
