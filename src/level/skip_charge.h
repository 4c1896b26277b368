#pragma once
// The skip button under every puzzle: it charges over 150 seconds of game time, and once
// full a click marks the puzzle as skipped.
namespace level {

// The charge a full button holds, and the mark a click on it leaves for the puzzle.
constexpr float skip_full = 192;
constexpr float skip_mark = 999;

// The drawing handler of "wnd_pskip".
void skip_frame();

}  // namespace level
