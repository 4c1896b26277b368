// The player's hand in a quest scene: picking up, carrying, using and looking at objects,
// the tooltip of the bar, and items on their way into the bar.
#include <cmath>
#include <string>

#include "core/frame_state.h"
#include "core/pointer.h"
#include "core/random.h"
#include "core/scene_still.h"
#include "engine/draw2d.h"
#include "engine/input.h"
#include "gui/element_list.h"
#include "level/inventory.h"
#include "level/level.h"
#include "level/messages.h"
#include "level/quest_frame.h"
#include "level/quest_rules.h"
#include "level/quest_sparks.h"
#include "player/profile.h"
#include "resources/draw_image.h"
#include "resources/fonts.h"
#include "resources/loc_tables.h"
#include "resources/sounds.h"

namespace level {

namespace {

constexpr float bar_item_size = 64;
constexpr float tooltip_delay = 0.5f;
constexpr float flight_rate = 5;  // of the remaining way per second
constexpr float reward_ms = 1800;
constexpr int wrong_messages = 5;
constexpr resources::TColour white = 0xFFFFFFFF;

struct HitBox {
    float cx, cy, w, h;
};

float frame_time() {
    return static_cast<float>(core::frame_factor);
}

float mouse_x() {
    return static_cast<float>(core::mouse_x);
}

float mouse_y() {
    return static_cast<float>(core::mouse_y);
}

std::string comment_key(const tscene_obj& object) {
    return level.scene_name + "_" + object.name;
}

bool silent(const tscene_obj& object) {
    return resources::loc_strings.Get(comment_key(object)) == "0";
}

bool key_exists(const std::string& key) {
    return resources::loc_strings.Get(key) != resources::TLocFile::kMissing;
}

void play(const char* sound) {
    resources::sounds.PlaySound(sound, false);
}

HitBox hit_box(const tscene_obj& object) {
    if (object.state == "inv")
        return {object.x + level.inv_scroll, object.y, bar_item_size, bar_item_size};
    return {object.x, object.y, static_cast<float>(resources::ImageWidth(object.name)),
            static_cast<float>(resources::ImageHeight(object.name))};
}

bool in_box(const HitBox& box) {
    return std::fabs(mouse_x() - box.cx) < box.w / 2 && std::fabs(mouse_y() - box.cy) < box.h / 2;
}

// The hatch, its stone and its chain in the third scene are round.
bool round_object(const tscene_obj& object) {
    if (level.scene_name != "scene3") return false;
    for (const char* name : {"q_lukstone", "q_lukdyn", "q_lukchain", "q_luk", "q_luk1"}) {
        if (object.name == name) return true;
    }
    return false;
}

// An item in the bar can be hit only where it is drawn.
bool hidden_in_bar(const tscene_obj& object) {
    return object.state == "inv" && !shown_in_bar(object);
}

// A held item is used on whatever its picture's rectangle covers, round or not.
bool pointer_in_rect(const tscene_obj& object) {
    return !hidden_in_bar(object) && in_box(hit_box(object));
}

// Hovering and clicking follow the round shape of the round objects.
bool pointer_on(const tscene_obj& object) {
    if (!round_object(object)) return pointer_in_rect(object);
    if (hidden_in_bar(object)) return false;
    const HitBox box = hit_box(object);
    const float r = (box.w + box.h) / 4.5f;
    return std::hypot(mouse_x() - box.cx, mouse_y() - box.cy) < r;
}

bool pointer_in_strip() {
    return in_strip(mouse_x(), mouse_y());
}

// Into the bar through its free slot; false, with the object unchanged, when the bag is full.
bool into_bar(tscene_obj& object) {
    std::optional<float> slot = free_slot(false);
    if (!slot) return false;
    object.slot_x = *slot;
    object.state = "inv";
    return true;
}

void bag_is_full() {
    show_quick_message("bag_full", 0);
}

void back_to_bar(tscene_obj& object) {
    into_bar(object);
    play("select");
    core::clicked = false;
}

void start_flight(tscene_obj& object) {
    object.fly_x = object.x;
    object.fly_y = object.y;
    object.flying = true;
    play("select");
}

void draw_tooltip(const tscene_obj& object) {
    resources::TAsphyreFont* font = resources::Font(resources::fonts, resources::font_3);
    if (!font) return;
    font->scale = 0.8f;
    const std::string& name = resources::loc_inventory.Get(comment_key(object));
    const float w = resources::TextWidth(font, name) + 10;
    engine::fill_rect(mouse_x(), mouse_y() - 20, w, 22, 0x000000, 0xAA);
    resources::DrawText(font, {mouse_x() + 5, mouse_y() - 16}, name, {white, white}, 1);
}

void tooltip(tscene_obj& object) {
    const bool over = object.state == "inv" && pointer_in_strip() && pointer_on(object);
    object.hover = over ? object.hover + frame_time() : 0;
    if (object.hover > tooltip_delay) draw_tooltip(object);
}

int target_under_pointer(int held) {
    for (int j = 0; j < level.quest_count; ++j) {
        const tscene_obj& object = level.quest_objs[j];
        // Only the key of an object under the pointer is looked up, so that the keys of
        // objects without comments are not reported missing.
        if (j == held || object.state == "nil" || !pointer_in_rect(object)) continue;
        if (!silent(object)) return j;
    }
    return -1;
}

void use_held_item(int held) {
    const int target = target_under_pointer(held);
    if (target < 0) return;
    const bool forward = use_item(held, target);
    const bool backward = use_item(target, held);
    if (forward || backward) {
        level.quest_objs[held].msg_variant = 0;
        level.quest_objs[target].msg_variant = 0;
        return;
    }
    ++player::wrong_uses;
    show_quick_message("wrong" + std::to_string(core::Random(wrong_messages) + 1), 0);
}

void held_item(int index) {
    tscene_obj& object = level.quest_objs[index];
    object.x = mouse_x();
    object.y = mouse_y();
    if (engine::mouse_pressed(engine::MOUSE_RIGHT)) {
        play("select");
        object.state = "inv";  // the next arrangement gives it the last slot
        return;
    }
    if (core::clicked) use_held_item(index);
}

// Clicks cycle through the comment and its variants "#1" and "#2", as far as they exist.
void comment(tscene_obj& object) {
    const std::string key = comment_key(object);
    show_quick_message(key, object.msg_variant);
    const bool first_exists = key_exists(key + "#1");
    const bool second_exists = key_exists(key + "#2");
    if (first_exists || second_exists) ++object.msg_variant;
    if ((!first_exists && !second_exists) || (object.msg_variant == 2 && !second_exists) ||
        object.msg_variant >= 3 || silent(object)) {
        object.msg_variant = 0;
    }
}

void take_onto_pointer(tscene_obj& object) {
    object.x = mouse_x();
    object.y = mouse_y();
    object.flying = false;
    object.slot_x = 0;
    object.state = "select";
    play("select");
}

// Taking an item leaves the click to what lies behind it, as every click that starts no
// action does.
void pick_up(tscene_obj& object) {
    if (!into_bar(object)) {
        core::clicked = false;
        bag_is_full();
        return;
    }
    start_flight(object);
}

void click_on(int index) {
    tscene_obj& object = level.quest_objs[index];
    object.visited = true;
    click_burst();
    open_puzzle_if_any(object.name);
    const bool free_hand = level.nothing_held();
    if (core::clicked && object.state == "static" && free_hand && !silent(object)) comment(object);
    if (core::clicked && pointer_in_strip()) {
        if (object.state == "inv" && free_hand) {
            take_onto_pointer(object);
        } else if (object.state == "select") {
            back_to_bar(object);
        }
    }
    if (core::clicked && object.state == "item" && free_hand) pick_up(object);
}

void fly_into_bar(tscene_obj& object) {
    const float target_x = level.inv_scroll + object.slot_x;
    const auto target_y = static_cast<float>(level.inv_row_y);
    const float step = std::min(1.0f, flight_rate * frame_time());
    object.fly_x += (target_x - object.fly_x) * step;
    object.fly_y += (target_y - object.fly_y) * step;
    flight_burst(object);
    if (std::nearbyint(object.fly_x) == std::nearbyint(target_x) &&
        std::nearbyint(object.fly_y) == std::nearbyint(target_y)) {
        object.flying = false;
    }
}

// A reward shows for a moment, then jumps into the bar; with the bag full it stays in the
// scene to be picked up later.
void reward(tscene_obj& object) {
    object.msg_variant = 0;
    if (object.get_wait == 0) play("get");
    reward_burst(object);
    object.get_wait += 1000 * frame_time();
    if (object.get_wait <= reward_ms) return;
    object.get_wait = 0;
    if (into_bar(object)) {
        start_flight(object);
    } else {
        object.state = "item";
        bag_is_full();
    }
}

void interact(int index) {
    tscene_obj& object = level.quest_objs[index];
    ambient_sparkle(object);
    if (core::scene_frozen && object.state == "select") back_to_bar(object);
    tooltip(object);
    if (object.state == "select") held_item(index);
    const bool hovered = pointer_on(object);
    const bool free_hand = level.nothing_held();
    if (hovered && free_hand && object.state != "inv") core::pointer_hint = true;
    if (hovered && core::clicked && object.state != "star" &&
        gui::element_named("wnd_imes").opacity <= 0) {
        click_on(index);
    }
    if (object.flying) {
        fly_into_bar(object);
    } else if (object.state == "inv") {
        object.x = object.slot_x;
        object.y = static_cast<float>(level.inv_row_y);
    }
    if (object.state == "new") reward(object);
}

}  // namespace

void quest_interaction() {
    for (int i = 0; i < level.quest_count; ++i) {
        if (level.quest_objs[i].state != "nil") interact(i);
    }
}

}  // namespace level
