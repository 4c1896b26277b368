/*
 * Draws the list's items and selects the one clicked, in a single pass over the items. The list's
 * w, h, image, on_click and on_draw play no part: each item's hit area comes from its own text.
 */
#include <algorithm>

#include "gui/element_list.h"
#include "gui/elements.h"
#include "gui/gui_drawing.h"
#include "gui/hit_tests.h"

namespace gui {

namespace {

constexpr resources::TColourPair pointed_colours{white, white};
constexpr resources::TColourPair selected_colours{white, 0xFFAAAAAA};

}  // namespace

void ilist::process() {
    if (!visible) return;
    base_step();
    // Keeps the selection inside a list that has become shorter; an empty list gives -1, none.
    if (selected > item_count - 1) selected = item_count - 1;
    resources::TAsphyreFont* font = the_gui_font();
    const int count = std::min(item_count, capacity);
    for (int i = 0; i < count; ++i) {
        const std::string& item = items[static_cast<size_t>(i)];
        const float item_y = origin_y() + y + item_spacing * static_cast<float>(i);
        const float item_w = resources::TextWidth(font, item);
        resources::TColourPair colours{colour_top, colour_bottom};
        // Each item owns the 13 pixels above and below its centre: centres at 100 and 126 give 87
        // to 113 and 113 to 139.
        if (window_opaque() && mouse_in_rect(origin_x() + x - item_w / 2, item_y - item_spacing / 2,
                                             item_w, item_spacing)) {
            colours = pointed_colours;
            if (gui_clicked) {
                selected = i;
                if (on_any_click) on_any_click();
            }
        }
        // Tested last, so the selected item keeps its own colours even under the pointer.
        if (i == selected) colours = selected_colours;
        FontScale scale(font, text_scale);
        resources::DrawTextCentred(font, {origin_x() + x, item_y}, item, colours,
                                   text_alpha(opacity));
    }
}

}  // namespace gui
