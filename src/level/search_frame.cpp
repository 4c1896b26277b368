/*
 * Runs one frame of the hidden-object search: draws the scene's objects, the list panel and the
 * finds in flight, and takes the clicks. An object's state string steers it: "item" lies in the
 * scene, "star" is a spot that opens a close-up, "wow" is flying to the list and "found" is done.
 * The list pass gives unfound objects a place and marks them as listed; the flights aim at that
 * place and the clicks accept only marked objects, so the list must come before both. Once all are
 * found, the level goes over to its trail.
 */
#include "level/search_frame.h"

#include <algorithm>
#include <string>

#include "core/click_penalty.h"
#include "core/frame_state.h"
#include "core/paths.h"
#include "core/random.h"
#include "core/scene_still.h"
#include "effects/particle_systems.h"
#include "engine/app.h"
#include "engine/input.h"
#include "gui/element_list.h"
#include "gui/hit_tests.h"
#include "level/closeup_window.h"
#include "level/found_flight.h"
#include "level/level.h"
#include "level/messages.h"
#include "level/quest_sparks.h"
#include "player/developer_mode.h"
#include "resources/draw_image.h"
#include "resources/fonts.h"
#include "resources/geometry.h"
#include "resources/loc_tables.h"
#include "resources/sounds.h"

namespace level {

namespace {

using core::Random;
using resources::blend_additive;
using resources::blend_normal;

constexpr int most_listed = 8;
// Side of the square, centred on a "star" object, that takes the click; such a spot is not drawn
// as a picture here.
constexpr float spot_side = 80;
constexpr double name_spark_ms = 20;
constexpr float caption_x = 395;
constexpr resources::TColour black = 0xFF000000;
constexpr resources::TColour white = 0xFFFFFFFF;

float screen_h() {
    return static_cast<float>(core::screen_height);
}

// The two scenes whose list is one caption for the whole search.
bool single_caption_scene() {
    return level.scene_name == "scene3" || level.scene_name == "scene8";
}

// The tenth scene is in neither this list nor the single-caption pair: its objects still get slots
// to fly to, but no names are drawn.
bool name_list_scene() {
    static const char* const scenes[] = {"scene1", "scene2", "scene4",  "scene5", "scene6",
                                         "scene7", "scene9", "scene11", "scene12"};
    return std::any_of(std::begin(scenes), std::end(scenes),
                       [](const char* scene) { return level.scene_name == scene; });
}

// The scale is set on the shared font itself, so it stays for whoever draws next until unscale
// puts it back to 1. Both accept a missing font.
resources::TAsphyreFont* font(int index, float scale) {
    resources::TAsphyreFont* chosen = resources::Font(resources::fonts, index);
    if (chosen) chosen->scale = scale;
    return chosen;
}

void unscale(resources::TAsphyreFont* used) {
    if (used) used->scale = 1;
}

void draw_centred(const tscene_obj& object) {
    resources::DrawImageEx(object.name, white, blend_normal, object.x, object.y, 0, 1, 1);
}

void draw_scene_objects() {
    for (int i = 0; i < level.search_count; ++i) {
        tscene_obj& object = level.search_objs[i];
        // Cleared for all objects on each frame and set again by list_objects. On a frame that
        // ends before the list is laid out, nothing therefore counts as listed.
        object.listed = false;
        // An object in flight is left out here because fly_found_objects draws it at its moving
        // position.
        if (object.state == "item") draw_centred(object);
    }
    for (int i = 0; i < level.quest_count; ++i) {
        if (level.quest_objs[i].state != "nil") draw_centred(level.quest_objs[i]);
    }
}

void draw_panel(int a) {
    const float h = screen_h();
    const resources::TColour faded = resources::WithAlpha(white, a);
    // The panel goes first, so the title plate with the caption lies over its upper edge.
    resources::DrawImage("inv2", faded, blend_normal, 115, h - 110);
    resources::DrawImage("inv_n", faded, blend_normal, 150, h - 132);
    resources::TAsphyreFont* caption_font = font(resources::font_1, 0.7f);
    const std::string caption = resources::loc_strings.Get("item_list") + ", " +
                                level.search_progress_text() + " " +
                                resources::loc_strings.Get("items_found");
    // Text takes its opacity as 0 to 1, while the pictures above take an alpha of 0 to 255; hence
    // the division.
    resources::DrawText(caption_font, {270, h - 114}, caption,
                        resources::ColourPair(white, 0xFFAA8833), a / 255.0f);
    unscale(caption_font);
}

// The system is made at the object's first sparkle and kept with the object, so objects that have
// not been found cost nothing.
effects::TParticleSystem& sparks_of(tscene_obj& object) {
    if (!object.sparks) object.sparks = new effects::TParticleSystem();
    return *object.sparks;
}

const std::string& display_name(const tscene_obj& object) {
    return resources::loc_strings.Get(object.name);
}

// The name of a listed object in its column, growing and fading while the object flies in.
void draw_list_name(const tscene_obj& object, int a) {
    float scale = 0.8f;
    float alpha = a / 255.0f;
    if (object.state == "wow") {
        // The growth starts only past phase 128: at 192 it adds 0.5 / 4, which makes the scale
        // 0.925.
        if (object.phase > 128) scale += (object.phase - 128) / 128 / 4;
        alpha *= flight_opacity(object.phase) / 255.0f;
    }
    resources::TAsphyreFont* name_font = font(resources::font_4, scale);
    const std::string& name = display_name(object);
    resources::DrawTextCentred(name_font, {object.list_x + 1, object.list_y + 1}, name,
                               resources::ColourPair1(black), alpha);
    resources::DrawTextCentred(name_font, {object.list_x, object.list_y}, name,
                               resources::ColourPair1(white), alpha);
    unscale(name_font);
}

// Names stand in four columns of two rows; scenes without names use the same slots.
void list_in_column(tscene_obj& object, int n) {
    // Even and odd neighbours share a column and columns stand 128 apart: slots 2 and 3 both give
    // x = 333, with slot 3 lying 25 lower.
    object.list_x = static_cast<float>(205 + 64 * n - 64 * (n % 2));
    object.list_y = screen_h() - 81 + 25 * static_cast<float>(n % 2);
}

void list_objects(int a) {
    const bool caption_only = single_caption_scene();
    int listed = 0;
    for (int i = 0; i < level.search_count; ++i) {
        tscene_obj& object = level.search_objs[i];
        // Done before found objects are skipped, so that the sparkles left around a name still
        // play out after its object has landed.
        if (object.sparks) {
            effects::set_frame_time(*object.sparks, static_cast<float>(core::frame_factor));
            effects::process(*object.sparks);
        }
        // A landed object gives up its slot, so the later ones move up and the next waiting object
        // enters the list. One still in flight keeps its slot.
        if (object.state == "found") continue;
        // With a single caption there is no limit of eight: all unfound objects can be clicked at
        // once, and all fly to the same point.
        if (caption_only) {
            object.listed = true;
            object.list_x = caption_x;
            object.list_y = screen_h() - 65;
        } else if (listed < most_listed) {
            // Objects beyond the eighth stay unlisted. They are still drawn in the scene, but a
            // click on them finds nothing until a slot comes free.
            object.listed = true;
            list_in_column(object, listed++);
            if (name_list_scene()) draw_list_name(object, a);
        }
    }
}

void draw_single_caption(int a) {
    resources::TAsphyreFont* caption_font = font(resources::font_4, 0.8f);
    const std::string& text = resources::loc_strings.Get(level.scene_name + "_ispy");
    const float h = screen_h();
    resources::DrawText(caption_font, {caption_x + 1, h - 64}, text, resources::ColourPair1(black),
                        a / 255.0f);
    resources::DrawText(caption_font, {caption_x, h - 65}, text, resources::ColourPair1(white),
                        a / 255.0f);
    unscale(caption_font);
}

// Sparkles around the name of an object flying into the list.
void sparkle_name(tscene_obj& object) {
    const double now = engine::time_ms();
    // The time is kept per object, so two names flying at once sparkle independently, each at most
    // every 20 ms.
    if (now - object.spark_last < name_spark_ms) return;
    object.spark_last = now;
    resources::TAsphyreFont* name_font = font(resources::font_4, 1);
    // Measured at scale 1, which also leaves the font as others expect it. The minimum of 1 keeps
    // the random range and the spread valid for an empty name.
    const int tw =
        std::max(1, static_cast<int>(resources::TextWidth(name_font, display_name(object))));
    for (int i = 0; i < 11; ++i) {
        // Quarter-strength alpha, red from 128 to 255, green up to 127 and no blue: shades from
        // dark red to orange.
        const resources::TColour colour =
            resources::MakeARGB(0x40, 128 + Random(128), Random(128), 0);
        effects::emit(sparks_of(object), "pflash", colour,
                      object.list_x - static_cast<float>(tw) / 2 + static_cast<float>(Random(tw)),
                      object.list_y - 2 + static_cast<float>(Random(10)),
                      static_cast<float>(Random(50) - 25), static_cast<float>(Random(50) - 25),
                      static_cast<float>(Random(10)) / 10, 256, blend_normal, 0, 0, false, false,
                      0);
    }
}

void fly_found_objects() {
    for (int i = 0; i < level.search_count; ++i) {
        tscene_obj& object = level.search_objs[i];
        if (object.state != "wow") continue;
        // The flight works on a copy filled by position, so the order here must match the fields
        // of FoundFlight. All six values are copied back below, or the flight would start over on
        // each frame.
        FoundFlight flight{object.phase, object.x,     object.y,
                           object.fly_w, object.fly_h, object.whooshed};
        const bool landed = fly_found_picture(flight, object.name, object.list_x, object.list_y,
                                              core::frame_factor, 1);
        object.phase = flight.progress;
        object.x = flight.cx;
        object.y = flight.cy;
        object.fly_w = flight.sx;
        object.fly_h = flight.sy;
        object.whooshed = flight.whooshed;
        // Only the state changes on landing; the list closes the gap on the next frame, when
        // list_objects skips the object.
        if (landed) object.state = "found";
        if (name_list_scene()) sparkle_name(object);
    }
}

void open_search_spot(int index) {
    // Using up the click here also ends it for the objects after this one in take_clicks, so
    // nothing behind the spot is found along with it.
    core::clicked = false;
    put_away_note();
    level.clear_ho_list();
    const std::string& list = level.search_objs[index].name;
    // When loading fails, the list is emptied once more before the second try, so that the retry
    // starts from nothing.
    if (!level.load_ho_list(list, index)) {
        level.clear_ho_list();
        level.load_ho_list(list, index);
    }
    open_closeup_window();
}

void find(tscene_obj& object) {
    // The sizes are kept at 1 or more so that the random offsets, which spread the 51 sparks over
    // the whole picture, have a valid range.
    const int w = std::max(1, resources::ImageWidth(object.name));
    const int h = std::max(1, resources::ImageHeight(object.name));
    for (int i = 0; i < 51; ++i) {
        effects::emit(*effects::particle_systems[4], "pflash", 0xFF774411,
                      object.x - static_cast<float>(w) / 2 + static_cast<float>(Random(w)),
                      object.y - static_cast<float>(h) / 2 + static_cast<float>(Random(h)),
                      static_cast<float>(Random(20) - 10), static_cast<float>(Random(20) - 10),
                      static_cast<float>(Random(10)) / 10, 256, blend_additive, 0, 0, false, false,
                      0);
    }
    core::miss_clicks = 0;
    // Clicks are taken after the flights, so the object starts moving on the next frame. Its
    // scales begin at 1, the size it was drawn at in the scene, and the picture does not jump.
    object.state = "wow";
    object.phase = 0;
    object.whooshed = false;
    object.fly_w = object.fly_h = 1;
    resources::sounds.PlaySound("item", false);
    core::miss_sound_ok = false;
}

// Tests the picture's whole rectangle around its centre, matching draw_centred; transparent
// corners count as hits.
bool under_pointer(const tscene_obj& object) {
    const auto w = static_cast<float>(resources::ImageWidth(object.name));
    const auto h = static_cast<float>(resources::ImageHeight(object.name));
    return resources::InRect(static_cast<float>(core::mouse_x), static_cast<float>(core::mouse_y),
                             object.x - w / 2, object.y - h / 2, w, h);
}

// The click is left for the next object, so overlapping objects are found together.
void take_clicks() {
    for (int i = 0; i < level.search_count; ++i) {
        tscene_obj& object = level.search_objs[i];
        if (!object.listed) continue;
        if (object.state == "star") {
            spot_sparkle(object);
            const float half = spot_side / 2;
            if (gui::hit_rect(false, object.x - half, object.y - half, spot_side, spot_side) &&
                core::clicked) {
                open_search_spot(i);
            }
        } else if (object.state == "item" && core::clicked && under_pointer(object)) {
            find(object);
        }
    }
}

// Marks everything found without any flight. It runs after the check at the top of search_frame,
// so the trail starts on the following frame.
void developer_shortcut() {
    if (!player::developer_mode() || !engine::mouse_pressed(engine::MOUSE_RIGHT)) return;
    for (int i = 0; i < level.search_count; ++i)
        level.search_objs[i].state = "found";
}

}  // namespace

void search_frame() {
    // Only while the search is on screen: the last chapter's ending plays over a scene with
    // nothing to find, and must not start its trail.
    if (gui::element_named("wnd_game").show && level.all_search_found()) {
        resources::sounds.PlaySound("magicalforce", false);
        show_story_message("trail_start");
        level.mode = "trail";
    }
    developer_shortcut();
    draw_scene_objects();
    const float a = gui::element_named("wnd_game").opacity;
    // While the window is fully transparent or a snapshot is being captured, only the scene's
    // objects are drawn: no panel, no flights, and clicks are not looked at.
    if (a == 0 || core::snapshot_capturing) return;
    const int alpha = static_cast<int>(a + 0.5f);
    draw_panel(alpha);
    list_objects(alpha);
    if (single_caption_scene()) draw_single_caption(alpha);
    fly_found_objects();
    take_clicks();
}

}  // namespace level
