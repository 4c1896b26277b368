#pragma once
// What the element classes share when they draw.
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/fonts.h"

namespace gui {

constexpr resources::TColour white = 0xFFFFFFFF;
using resources::blend_additive;
using resources::blend_normal;

int rounded(float value);
// White with the element's opacity as alpha: the look of every GUI picture.
resources::TColour white_at(float opacity);
inline float text_alpha(float opacity) {
    return opacity / 255.0f;
}

// Font `index` of gui_fonts; nullptr before the fonts are set or for an unknown index.
resources::TAsphyreFont* gui_font_at(int index);
resources::TAsphyreFont* the_gui_font();

// Gives a font its scale for one element's drawing and puts it back to 1 afterwards. A scale
// not above 0 leaves the font as it is.
class FontScale {
public:
    FontScale(resources::TAsphyreFont* font, float scale);
    ~FontScale();
    FontScale(const FontScale&) = delete;
    FontScale& operator=(const FontScale&) = delete;

private:
    resources::TAsphyreFont* font_;
};

}  // namespace gui
