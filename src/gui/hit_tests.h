#pragma once
// Tests of the frame's stored mouse position (set_gui_input).

namespace gui {

// Borders excluded: x < mouse x < x + w and y < mouse y < y + h.
bool mouse_in_rect(float x, float y, float w, float h);
// Borders included.
bool mouse_in_rect_closed(float x, float y, float w, float h);
// As mouse_in_rect; a hit that is not quiet also sets core::pointer_hint.
bool hit_rect(bool quiet, float x, float y, float w, float h);
// The mouse is nearer than r to (cx, cy); a hit that is not quiet sets core::pointer_hint.
bool hit_circle(bool quiet, float cx, float cy, float r);

}  // namespace gui
