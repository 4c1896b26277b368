#pragma once
// The credits window "wnd_credits": the lines of the credits table rise through a strip of
// the window and start again from below.
#include "resources/colour.h"

namespace resources {
class TAsphyreFont;
}

namespace frontend {

extern float credits_scroll;  // pixels risen since the lines started from below

// The window's draw handler.
void credits_frame();

// Line i of the credits table centred on (x, y) over its shadow, a heading ("hl") in yellow;
// alpha is a factor from 0 to 1.
void draw_credits_line(const resources::TAsphyreFont* font, int i, resources::TPoint centre,
                       float alpha);

}  // namespace frontend
