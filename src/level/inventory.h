#pragma once
// The inventory bar at the bottom of the scene: a row of up to 21 slots of which six show
// at a time, scrolled by two arrows. Items in the bar are quest objects in the state "inv";
// their slot_x says which slot they occupy.
#include <optional>

#include "level/level.h"

namespace level {

constexpr int inventory_slots = 21;
constexpr float first_slot_x = 200;
constexpr float slot_step = 80;

// The visible strip: an item is drawn only while its point lies strictly inside.
constexpr float strip_left = 167, strip_right = 633;
constexpr float strip_top_from_bottom = 108, strip_bottom_from_bottom = 28;

// The x of the first free slot, or nothing when all 21 are taken. `adjust_scroll` false means
// an item is about to be added: the bar then scrolls so that the newest item is in view.
std::optional<float> free_slot(bool adjust_scroll);
// Keeps the bar in bounds, its records in slot order and its slots without gaps.
void arrange_inventory();
// Draws and operates the arrows, the title plate and the six frames, at the bar's opacity.
void inventory_bar(int opacity);

// The point lies strictly inside the visible strip.
bool in_strip(float x, float y);
// The object is in the bar and drawn there: its point, shifted by the scroll, is in the strip.
bool shown_in_bar(const tscene_obj& object);
int inventory_count();

}  // namespace level
