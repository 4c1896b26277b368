#pragma once

namespace app {

// Set during a frame when the pointer is over something that reacts to a click, so the
// cursor shows its pointing form; the frame loop reads and clears it.
extern bool pointer_hint;

}  // namespace app
