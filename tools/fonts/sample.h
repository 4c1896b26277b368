#pragma once
// A proof picture: text set with a generated font the way the game sets it, to look at the
// spacing, the baseline and the accents before the font goes into the game.
#include <string>

#include "font_page.h"
#include "picture.h"

namespace fontgen {

enum class SampleLayout {
    left,    // lines from the top-left, one line height apart, with the line tops marked
    box,     // centred in a framed box, as a button label or a window caption
    wrapped  // word-wrapped into a framed width, lines centred, `pitch` apart
};

struct SampleStyle {
    SampleLayout layout = SampleLayout::left;
    float scale = 1;
    int box_width = 0, box_height = 0;  // the box, or the wrapping width
    int pitch = 0;                      // wrapped line spacing before scaling; 0: line height
    Rgba top{255, 255, 255, 255}, bottom{255, 255, 255, 255};  // the text's gradient
    Rgba background{40, 40, 40, 255};
};

// `text` is UTF-8; a line feed starts a new line.
Picture render_sample(const FontPage& font, const std::string& text, const SampleStyle& style);

}  // namespace fontgen
