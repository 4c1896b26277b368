#pragma once
// What the pointer shows this frame: the pointing hand, the trail's lamp, or the cursor
// without its click effects.
namespace core {

// Set during a frame when the pointer is over something that reacts to a click, so the
// cursor shows its pointing form; the frame loop reads and clears it.
extern bool pointer_hint;
extern bool trail_cursor;       // the trail's lamp stands in for the cursor
extern bool click_effects_off;  // the diary silences the click sound and sparks

}  // namespace core
