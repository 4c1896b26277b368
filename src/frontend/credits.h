#pragma once
// The credits window "wnd_credits": the lines of the credits table rise through a strip of
// the window and start again from below.
namespace frontend {

extern float credits_scroll;  // pixels risen since the lines started from below

// The window's draw handler.
void credits_frame();

}  // namespace frontend
