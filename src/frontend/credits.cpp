#include "frontend/credits.h"

#include <cmath>

#include "core/frame_state.h"
#include "core/paths.h"
#include "engine/screen.h"
#include "frontend/windows.h"
#include "resources/fonts.h"
#include "resources/loc_tables.h"

namespace frontend {

float credits_scroll = 0;

namespace {

constexpr float rise_per_second = 20;
constexpr float line_spacing = 30;
// The lines enter at the bottom of the strip, this far below the window's top + 50.
constexpr float entry_depth = 300;
constexpr float strip_top = 25;
constexpr int strip_height = 255;
// Once the last line has risen above this, the credits start again.
constexpr float loop_line = 250;

constexpr resources::TColourPair shadow_colours{0xFF000000, 0xFF000000};
constexpr resources::TColourPair line_colours{0xFFFFFFFF, 0xFFAAAAAA};
constexpr resources::TColourPair heading_colours{0xFFFFFF88, 0xFFAAAA77};

}  // namespace

void draw_credits_line(const resources::TAsphyreFont* font, int i, resources::TPoint centre,
                       float alpha) {
    const resources::TLocFile& credits = resources::loc_credits;
    const std::string& text = credits.text(i);
    resources::DrawTextCentred(font, {centre.x + 1, centre.y + 1}, text, shadow_colours, alpha);
    resources::DrawTextCentred(font, centre, text,
                               credits.key(i) == "hl" ? heading_colours : line_colours, alpha);
}

void credits_frame() {
    credits_scroll += static_cast<float>(rise_per_second * core::frame_factor);
    const int alpha = window_alpha("wnd_credits");
    // Closed, the credits start from below when they are opened again.
    if (alpha == 0) {
        credits_scroll = 0;
        return;
    }
    const float top = std::nearbyint(gui::element_named("wnd_credits").y) + 50;
    engine::clip_push(0, static_cast<int>(top + strip_top), core::screen_width, strip_height);
    resources::TAsphyreFont* font = resources::Font(resources::fonts, resources::font_3);
    if (font) font->scale = 1;
    const resources::TLocFile& credits = resources::loc_credits;
    // The table's last two entries are not shown.
    const int last = credits.count() - 3;
    const float centre = static_cast<float>(core::screen_width) / 2;
    float line_y = 0;
    for (int i = 0; i <= last; ++i) {
        line_y = top + line_spacing * static_cast<float>(i) - credits_scroll + entry_depth;
        draw_credits_line(font, i, {centre, line_y}, static_cast<float>(alpha) / 255);
    }
    if (last >= 0 && line_y < top + loop_line) credits_scroll = 0;
    engine::clip_pop();
}

}  // namespace frontend
