/*
 * Keeps the inventory row tidy and draws its furniture. An item is a quest object in the state
 * "inv", and its slot_x is a position in the unscrolled row; level.inv_scroll is added to bring it
 * onto the screen. Each call of inventory_bar lets the arrows change the scroll, then bounds it,
 * sorts the item records and closes gaps before the frames and the title are drawn. free_slot
 * finds a place for a newcomer and can scroll the row to show it.
 */
#include "level/inventory.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/frame_state.h"
#include "core/paths.h"
#include "level/level.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/fonts.h"
#include "resources/loc_tables.h"

namespace level {

namespace {

// Must stay under half of slot_step, or one position could take two slots. With 32, slot 0 at 200
// covers 168 to 232 and slot 1 at 280 covers 248 to 312.
constexpr float slot_tolerance = 32;
// The scroll snaps back once the first item would pass this x, or the last this x.
constexpr float scroll_left_bound = 169, scroll_right_bound = 631;
constexpr float arrow_w = 40, arrow_h = 80;
constexpr int visible_frames = 6;
constexpr resources::TColour white = 0xFFFFFFFF;

float screen_h() {
    return static_cast<float>(core::screen_height);
}

bool is_item(const tscene_obj& object) {
    return object.state == "inv";
}

// The scroll that shows the last of `items` items at the right end of the strip.
float scroll_for(int items) {
    // Puts the last item at x 600: the seventh has slot_x 680 and the scroll is 480 - 560 = -80.
    // Six items give 0, the same as a shorter row.
    return items >= visible_frames ? 480 - slot_step * static_cast<float>(items) : 0;
}

// `except` is the table index of an item whose own place should count as free; -1 leaves nobody
// out.
bool slot_taken(int slot, int except) {
    const float slot_x = first_slot_x + slot_step * static_cast<float>(slot);
    for (int i = 0; i < level.quest_count; ++i) {
        const tscene_obj& object = level.quest_objs[i];
        if (i != except && is_item(object) && std::fabs(object.slot_x - slot_x) <= slot_tolerance)
            return true;
    }
    return false;
}

std::optional<float> first_free_slot(int except) {
    for (int slot = 0; slot < inventory_slots; ++slot) {
        if (!slot_taken(slot, except)) return first_slot_x + slot_step * static_cast<float>(slot);
    }
    return std::nullopt;
}

bool mouse_in(float x, float y, float w, float h) {
    return core::mouse_x > x && core::mouse_x < x + w && core::mouse_y > y && core::mouse_y < y + h;
}

// Looks at every quest object, whatever its state, not just at those in the bar.
bool any_item_flying() {
    for (int i = 0; i < level.quest_count; ++i) {
        if (level.quest_objs[i].flying) return true;
    }
    return false;
}

void arrow(const char* image, float x, float y, float scroll_change, int opacity) {
    const resources::TColour colour = resources::WithAlpha(white, opacity);
    resources::DrawImage(image, colour, resources::blend_normal, x, y);
    if (!mouse_in(x, y, arrow_w, arrow_h)) return;
    resources::DrawImage(image, colour, resources::blend_additive, x, y);
    // A positive change moves the row to the right and so reveals earlier items. The click is
    // ignored while an object flies, so the row does not shift under it.
    if (core::clicked && !any_item_flying()) level.inv_scroll += scroll_change;
}

void keep_scroll_in_bounds() {
    int items = 0;
    float lowest = 0, highest = 0;
    for (int i = 0; i < level.quest_count; ++i) {
        const tscene_obj& object = level.quest_objs[i];
        if (!is_item(object)) continue;
        const float x = level.inv_scroll + object.slot_x;
        lowest = items == 0 ? x : std::min(lowest, x);
        highest = items == 0 ? x : std::max(highest, x);
        ++items;
    }
    // Example: one click too many on the left arrow makes the scroll 80, the first item stands at
    // 280, and 280 - 80 = 200 exceeds 169, so the scroll returns to 0.
    if (items == 0 || lowest - slot_step > scroll_left_bound) level.inv_scroll = 0;
    // Example: seven items scrolled to -160 end at 520, and 520 + 80 = 600 is below 631, so the
    // scroll returns to -80. A short row gets 0 here.
    if (items == 0 || highest + slot_step < scroll_right_bound)
        level.inv_scroll = scroll_for(items);
}

// Sorts the items' records among the table positions they already hold.
void order_records_by_slot() {
    // Other quest objects keep their table index, but an item's index can change here, so an index
    // or pointer to an item must not be kept across this call.
    std::vector<int> positions;
    for (int i = 0; i < level.quest_count; ++i) {
        if (is_item(level.quest_objs[i])) positions.push_back(i);
    }
    std::vector<tscene_obj> records;
    records.reserve(positions.size());
    for (int i : positions)
        records.push_back(std::move(level.quest_objs[i]));
    std::stable_sort(records.begin(), records.end(),
                     [](const tscene_obj& a, const tscene_obj& b) { return a.slot_x < b.slot_x; });
    for (size_t k = 0; k < positions.size(); ++k)
        level.quest_objs[positions[k]] = std::move(records[k]);
}

// Relies on the records being in slot order: each item then only moves left into a gap and none
// overtakes another. Items in slots 0, 2 and 3 end in 0, 1 and 2, the third taking the place the
// second has just left.
void close_gaps() {
    for (int i = 0; i < level.quest_count; ++i) {
        tscene_obj& object = level.quest_objs[i];
        if (!is_item(object)) continue;
        if (std::optional<float> slot = first_free_slot(i)) object.slot_x = *slot;
    }
}

void title_plate(int opacity) {
    const float h = screen_h();
    resources::DrawImage("inv_n1", resources::WithAlpha(white, opacity), resources::blend_normal,
                         190, h - 132);
    resources::TAsphyreFont* font = resources::Font(resources::fonts, resources::font_1);
    if (!font) return;
    font->scale = 0.7f;
    resources::DrawText(font, {239, h - 116}, resources::loc_strings.Get("inventory"),
                        {white, 0xFFDDCCAA}, static_cast<float>(opacity) / 255);
}

void slot_frames(int opacity) {
    const float y = screen_h() - 110;
    for (int k = 0; k < visible_frames; ++k) {
        const float x = 155 + slot_step * static_cast<float>(k);
        resources::DrawImage("inv3", resources::WithAlpha(white, opacity), resources::blend_normal,
                             x, y);
        if (mouse_in(x, y, slot_step, slot_step)) {
            // The product comes first because this is integer arithmetic: opacity 255 gives 85,
            // while 0x55 / 255 alone would be 0.
            resources::DrawImage("invs", resources::WithAlpha(white, opacity * 0x55 / 255),
                                 resources::blend_additive, x, y);
        }
    }
}

}  // namespace

std::optional<float> free_slot(bool adjust_scroll) {
    std::optional<float> slot = first_free_slot(-1);
    // The newcomer is not counted yet, hence the + 1: with six items in the bar the scroll becomes
    // -80 and slot 6 comes into view. A full bar leaves the scroll alone.
    if (slot && !adjust_scroll) level.inv_scroll = scroll_for(inventory_count() + 1);
    return slot;
}

void arrange_inventory() {
    keep_scroll_in_bounds();
    order_records_by_slot();
    close_gaps();
}

void inventory_bar(int opacity) {
    const float h = screen_h();
    // The arrows come before arrange_inventory, so a click past either end is undone in the same
    // frame.
    arrow("inv_sl", 115, h - 110, slot_step, opacity);
    arrow("inv_sr", 639, h - 110, -slot_step, opacity);
    arrange_inventory();
    // The plate stands over the frames' top edge, so its title stays whole.
    slot_frames(opacity);
    title_plate(opacity);
}

bool in_strip(float x, float y) {
    const float h = screen_h();
    return x > strip_left && x < strip_right && y > h - strip_top_from_bottom &&
           y < h - strip_bottom_from_bottom;
}

bool shown_in_bar(const tscene_obj& object) {
    return is_item(object) && in_strip(object.x + level.inv_scroll, object.y);
}

int inventory_count() {
    int items = 0;
    for (int i = 0; i < level.quest_count; ++i) {
        if (is_item(level.quest_objs[i])) ++items;
    }
    return items;
}

}  // namespace level
