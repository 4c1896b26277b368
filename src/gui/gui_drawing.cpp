/*
 * Turns an opacity into a picture colour and lends the shared font a scale for the length of a
 * scope.
 */
#include "gui/gui_drawing.h"

#include <cmath>

#include "gui/element_list.h"

namespace gui {

int rounded(float value) {
    return static_cast<int>(std::nearbyint(value));
}

resources::TColour white_at(float opacity) {
    return resources::WithAlpha(white, rounded(opacity));
}

resources::TAsphyreFont* gui_font_at(int index) {
    return gui_fonts ? resources::Font(*gui_fonts, index) : nullptr;
}

resources::TAsphyreFont* the_gui_font() {
    return gui_font_at(gui_font);
}

FontScale::FontScale(resources::TAsphyreFont* font, float scale) : font_(font) {
    if (font_ && scale > 0) font_->scale = scale;
}

FontScale::~FontScale() {
    // The scale goes to 1, not to what it was on entry, so scopes on one font must not be nested.
    if (font_) font_->scale = 1.0f;
}

}  // namespace gui
