/*
 * Draws the close-up in layers, which closeup_frame calls in the order picture, border, panel,
 * thumbnails. The picture pass clears `listed` and the thumbnail pass sets it again along with the
 * slot position, so clicks, flights and hints must read both after the thumbnails are done.
 * Opacity arrives as 0 to 255 and is rounded to an integer alpha for the images.
 */
#include "level/closeup_drawing.h"

#include <cmath>
#include <string>

#include "core/frame_state.h"
#include "core/paths.h"
#include "level/closeup_window.h"
#include "level/found_flight.h"
#include "level/level.h"
#include "resources/draw_image.h"
#include "resources/fonts.h"
#include "resources/loc_tables.h"

namespace level {

namespace {

using resources::blend_normal;
using resources::blend_silhouette;

constexpr resources::TColour white = 0xFFFFFFFF;
constexpr resources::TColour black = 0xFF000000;
constexpr int most_thumbnails = 7;

int rounded(float value) {
    return static_cast<int>(std::nearbyint(value));
}

float screen_w() {
    return static_cast<float>(core::screen_width);
}
float screen_h() {
    return static_cast<float>(core::screen_height);
}

void border_tile(float x, float y, float angle, int a) {
    resources::DrawImageEx("border", resources::WithAlpha(white, a), blend_normal, x, y, angle, 1,
                           1);
}

// Eight black silhouettes, shifted by one pixel in the directions around the slot, form an outline
// under the picture. They share its fit factor, so the outline stays one pixel wide at whatever
// size the thumbnail has.
void draw_thumbnail(const tho_item& entry, int alpha) {
    const float fit = slot_fit(static_cast<float>(resources::ImageWidth(entry.name)),
                               static_cast<float>(resources::ImageHeight(entry.name)));
    const resources::TColour shadow = resources::WithAlpha(black, alpha);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0) continue;
            resources::DrawImageEx(entry.name, shadow, blend_silhouette, entry.list_x + dx,
                                   entry.list_y + dy, 0, fit, fit);
        }
    }
    resources::DrawImageEx(entry.name, resources::WithAlpha(white, alpha), blend_normal,
                           entry.list_x, entry.list_y, 0, fit, fit);
}

}  // namespace

// The last entry is the background picture, so it is drawn first.
void draw_closeup_picture(float a) {
    resources::fill_screen(0x000000, 0.75f * a);
    const resources::TColour faded = resources::WithAlpha(white, rounded(a));
    for (int i = level.ho_count - 1; i >= 0; --i) {
        tho_item& entry = level.ho_items[i];
        entry.listed = false;
        // A "wow" entry is in flight and drawn by fly_found_entries instead; drawing it here too
        // would show it twice. A "nil" entry has landed and is gone.
        if (entry.kind == "nil" || entry.kind == "wow") continue;
        resources::DrawImage(entry.name, faded, blend_normal, closeup_left() + entry.x,
                             closeup_top() + entry.y);
    }
}

void draw_closeup_border(float a) {
    const int alpha = rounded(a);
    const float w = screen_w();
    const float h = screen_h();
    // The tile counts and starting points are fixed, here y from 132 to 644 in steps of 64, while
    // the right and lower edges follow the screen size.
    for (int i = 0; i < 9; ++i) {
        const auto y = static_cast<float>(132 + 64 * i);
        border_tile(114, y, 90, alpha);
        border_tile(w - 114, y, 270, alpha);
    }
    for (int i = 0; i < 12; ++i) {
        const auto x = static_cast<float>(160 + 64 * i);
        border_tile(x, 86, 0, alpha);
        border_tile(x, h - 86, 180, alpha);
    }
    const float corners[4][2] = {{122, 94}, {w - 122, 94}, {w - 122, h - 94}, {122, h - 94}};
    for (const auto& corner : corners) {
        resources::DrawImageEx("corner", resources::WithAlpha(white, alpha), blend_normal,
                               corner[0], corner[1], 0, 1, 1);
    }
}

void draw_closeup_panel(float a) {
    const float cx = screen_w() / 2;
    const float cy = screen_h() / 2;
    const resources::TColour faded = resources::WithAlpha(white, rounded(a));
    // The panel goes first, so the title plate with the caption lies over its upper edge.
    resources::DrawImageEx("inv", faded, blend_normal, cx, cy + 300, 0, 1, 1);
    resources::DrawImage("inv_n", faded, blend_normal, cx - 215, cy + 233);
    resources::TAsphyreFont* font = resources::Font(resources::fonts, resources::font_1);
    // The font is shared, so its scale is put back to 1 after the caption.
    if (font) font->scale = 0.7f;
    const std::string caption = resources::loc_strings.Get("item_list") + ", " +
                                level.ho_progress_text() + " " +
                                resources::loc_strings.Get("items_found");
    resources::DrawText(font, {cx - 95, cy + 251}, caption,
                        resources::ColourPair(white, 0xFFAA8833), a / 255);
    if (font) font->scale = 1;
}

void list_closeup_thumbnails(float a) {
    int listed = 0;
    // The bound i + 1 leaves out the last entry, the background. Entries past the seventh slot
    // stay unlisted and cannot be clicked until an earlier one lands.
    for (int i = 0; i + 1 < level.ho_count && listed < most_thumbnails; ++i) {
        tho_item& entry = level.ho_items[i];
        if (entry.kind == "obs" || entry.kind == "nil") continue;
        // Slots are 64 apart, from 190 left of the screen's centre to 194 right of it for the
        // seventh.
        entry.list_x = screen_w() / 2 - 190 + 64 * static_cast<float>(listed++);
        entry.list_y = screen_h() / 2 + 298;
        // A found entry keeps its slot while its thumbnail fades, so the others do not shift
        // before it lands: fly 51 gives 0.8, and 255 or more gives 0.
        const float fade = entry.kind == "wow" ? (255 - std::fmin(entry.fly, 255)) / 255 : 1;
        draw_thumbnail(entry, rounded(fade * a));
        entry.listed = true;
    }
}

}  // namespace level
