#include <algorithm>

#include "gui/element_list.h"
#include "gui/elements.h"
#include "gui/gui_drawing.h"
#include "gui/hit_tests.h"
#include "resources/draw_image.h"

namespace gui {

void ibar::process() {
    if (!visible) return;
    base_step();
    const float left = origin_x() + x;
    const float top = origin_y() + y;
    const float half_thumb = static_cast<float>(resources::ImageWidth(thumb_image)) / 2;
    follow_drag(left, top, half_thumb);
    if (image.empty()) return;
    const float thumb_at = std::min(std::max(value, half_thumb), w - half_thumb);
    resources::DrawImageRect(image, white_at(opacity), blend_normal, left, top, left + w, top + h);
    resources::DrawImage(thumb_image, white_at(opacity), blend_normal, left + thumb_at - half_thumb,
                         top);
}

// The value moves only while the button is held inside the bar, and snaps to either end
// within half a thumb of it.
void ibar::follow_drag(float left, float top, float half_thumb) {
    if (!mouse_in_rect(left, top, w, h)) {
        hovered = false;
        return;
    }
    if (gui_clicked) hovered = true;
    if (!window_opaque() || !gui_held || !hovered) return;
    value = static_cast<float>(gui_mouse_x) - left;
    if (value > w - half_thumb) {
        value = w;
    } else if (value < half_thumb) {
        value = 0;
    }
}

}  // namespace gui
