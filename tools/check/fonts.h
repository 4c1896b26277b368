#pragma once
#include "findings.h"

namespace check {

// The glyph tables "fonts/font1.zfi" to "fonts/font4.zfi", read by the game's own reader:
// every statement well formed, every glyph on its page, and the page no larger than its
// picture "fontN" in "images/". Returns the tables checked.
int check_fonts(Findings& findings);

}  // namespace check
