/*
 * Compares the mouse position stored for the frame with rectangles and circles, and raises the
 * pointer hint for hits that are not quiet.
 */
#include "gui/hit_tests.h"

#include "core/pointer.h"
#include "gui/element_list.h"
#include "resources/geometry.h"

namespace gui {

namespace {

bool hint_when(bool hit, bool quiet) {
    // A miss leaves the flag alone, so a later test in the same frame cannot undo an earlier hit.
    if (hit && !quiet) core::pointer_hint = true;
    return hit;
}

}  // namespace

bool mouse_in_rect(float x, float y, float w, float h) {
    return resources::InRect(static_cast<float>(gui_mouse_x), static_cast<float>(gui_mouse_y), x, y,
                             w, h);
}

// With x 10 and w 5, mouse positions 10 to 15 hit here, but only 11 to 14 in mouse_in_rect.
bool mouse_in_rect_closed(float x, float y, float w, float h) {
    const auto mx = static_cast<float>(gui_mouse_x);
    const auto my = static_cast<float>(gui_mouse_y);
    return x <= mx && mx <= x + w && y <= my && my <= y + h;
}

bool hit_rect(bool quiet, float x, float y, float w, float h) {
    return hint_when(mouse_in_rect(x, y, w, h), quiet);
}

bool hit_circle(bool quiet, float cx, float cy, float r) {
    const float distance = resources::point_distance(static_cast<float>(gui_mouse_x),
                                                     static_cast<float>(gui_mouse_y), cx, cy);
    return hint_when(distance < r, quiet);
}

}  // namespace gui
