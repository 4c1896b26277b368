#pragma once
// The windows and controls of every screen as rows, in creation order. Positions of a
// control are relative to its window, the window being the last window row above it.
#include <span>

#include "resources/colour.h"

namespace gui {

enum class ElementClass { window, button, text, memo, bar, check, list, edit };

struct Rect {
    float x, y, w, h;
};

struct ElementRow {
    ElementClass kind;
    const char* name;
    Rect rect;
    const char* image = "";
    // The caption: the text table's text of `key` when set, followed by `text`.
    const char* key = nullptr;
    const char* text = "";
    // Windows start hidden, the shown one also visible; controls start visible unless hidden.
    bool shown = false;
    bool hidden = false;
    int caption_dy = 0;
    resources::TColourPair colours{0, 0};
    float text_scale = 0;
    const char* part_image = "";  // a bar's thumb, a check box's tick
    int fade_in_speed = 0;
    int fade_out_speed = 0;
    // Handler names; nullptr for none.
    const char* click = nullptr;
    const char* frame = nullptr;
    const char* draw = nullptr;
};

// Main menu to the messages, then (after the puzzle windows) the close-up and note windows.
std::span<const ElementRow> screens_before_puzzles();
std::span<const ElementRow> screens_after_puzzles();

// The puzzles' short names, in the order of their windows.
std::span<const char* const> puzzle_names();

}  // namespace gui
