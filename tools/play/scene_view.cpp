/*
 * Reads the running game's level, window and picture tables and answers in screen points, flags
 * and short texts. The object lookups return pointers into the level's own tables, and click_point
 * relies on that: it weighs an object against those before it in the quest table by address.
 * Points inside windows are built from the window's corner plus an offset. pixel turns the
 * computed places into whole numbers that fit an int.
 */
#include "scene_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

#include "core/paths.h"
#include "engine/texture.h"
#include "gui/element_list.h"
#include "level/closeup_window.h"
#include "level/inventory.h"
#include "level/level.h"
#include "resources/draw_image.h"
#include "resources/images.h"
#include "resources/loc_file.h"
#include "resources/loc_tables.h"

namespace play {

namespace {

using level::level;

// The bar draws every item at 64 x 64.
constexpr float bar_item_size = 64;

struct Box {
    float cx, cy, w, h;
    bool holds(float x, float y) const {
        // The edges are left out: a box centred at 100 and 64 wide holds x between 68 and 132 but
        // neither end, and one without size holds nothing.
        return std::fabs(x - cx) < w / 2 && std::fabs(y - cy) < h / 2;
    }
};

bool in_bar(const level::tscene_obj& object) {
    return object.state == "inv";
}

Box box_of(const level::tscene_obj& object) {
    if (in_bar(object))
        return {object.x + level.inv_scroll, object.y, bar_item_size, bar_item_size};
    return {object.x, object.y, static_cast<float>(resources::ImageWidth(object.name)),
            static_cast<float>(resources::ImageHeight(object.name))};
}

// The walker only looks: a key it asks after is not one the game missed.
bool silent_object(const level::tscene_obj& object) {
    const resources::TLocFile& table = resources::loc_strings;
    const std::string key = level.scene_name + "_" + object.name;
    // Searched from the end, so the last of several equal keys decides. An object without a key is
    // not silent.
    for (int i = table.count() - 1; i >= 0; --i) {
        if (table.key(i) == key) return table.text(i) == "0";
    }
    return false;
}

// Objects that take a click before this one does: those earlier in the table that can be
// clicked at all, lying where they are drawn.
bool covered(const level::tscene_obj& object, float x, float y) {
    for (int i = 0; i < level.quest_count; ++i) {
        const level::tscene_obj& other = level.quest_objs[static_cast<size_t>(i)];
        // Compared by address, so `object` must be the table's own entry and not a copy, which
        // would be found covered by itself. An object from the search table never matches and is
        // tested against the whole quest table.
        if (&other == &object) return false;
        if (other.state == "nil" || other.state == "select" || other.state == "star") continue;
        if (in_bar(other) != in_bar(object)) continue;
        if (silent_object(other)) continue;
        if (box_of(other).holds(x, y)) return true;
    }
    return false;
}

level::tscene_obj* find_in(level::tscene_obj* objects, int count, const std::string& name) {
    for (int i = 0; i < count; ++i) {
        // Entries in state nil are passed over, so a later one of the same name can still be
        // found.
        if (objects[i].name == name && objects[i].state != "nil") return &objects[i];
    }
    return nullptr;
}

}  // namespace

int pixel(float place) {
    constexpr float far_off = 1e6f;
    // clamp lets NaN through, and turning NaN or a huge float into an int is undefined. Halves
    // round away from zero: 12.5 gives 13 and -12.5 gives -13.
    if (std::isnan(place)) return 0;
    return static_cast<int>(std::round(std::clamp(place, -far_off, far_off)));
}

level::tscene_obj* quest_object(const std::string& name) {
    return find_in(level.quest_objs.data(), level.quest_count, name);
}

// Unlike quest_object this also counts an object whose state is nil.
bool scene_has_quest_object(const std::string& name) {
    for (int i = 0; i < level.quest_count; ++i) {
        if (level.quest_objs[static_cast<size_t>(i)].name == name) return true;
    }
    return false;
}

level::tscene_obj* search_object(const std::string& name) {
    return find_in(level.search_objs.data(), level.search_count, name);
}

std::optional<Point> click_point(const level::tscene_obj& object) {
    if (in_bar(object) && !level::shown_in_bar(object)) return std::nullopt;
    const Box box = box_of(object);
    // From the middle outwards over the inner part of the picture.
    for (int ring = 0; ring <= 4; ++ring) {
        for (int dy = -ring; dy <= ring; ++dy) {
            for (int dx = -ring; dx <= ring; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                // Rounded before the test, so that the place tested is the very one returned.
                const float x = std::round(box.cx + dx * box.w / 10);
                const float y = std::round(box.cy + dy * box.h / 10);
                if (box.holds(x, y) && !covered(object, x, y)) return Point{pixel(x), pixel(y)};
            }
        }
    }
    // With every tried place covered the middle is returned anyway, so a result does not prove
    // that the click will reach the object.
    return Point{pixel(box.cx), pixel(box.cy)};
}

Point arrow_towards(const level::tscene_obj& object) {
    const int arrow_y = core::screen_height - 70;
    // Whatever is not left of the strip gets the second arrow, even an item in view, so ask only
    // when click_point has found the item out of the bar.
    if (object.x + level.inv_scroll <= level::strip_left) return {135, arrow_y};
    return {659, arrow_y};
}

Point spot_point(const level::tscene_obj& spot) {
    return {pixel(spot.x - 10), pixel(spot.y)};
}

// Picks the pixel nearest the middle that is at least half opaque, so a hollow or crooked picture
// is still hit. The outermost pixels are not tried, so a picture under 3 pixels wide or high gives
// no point.
std::optional<Point> entry_point(const level::tho_item& entry) {
    engine::Texture* picture = resources::ImageTexture(resources::images_main, entry.name);
    if (!picture || picture->width <= 0 || picture->height <= 0) return std::nullopt;
    const std::vector<std::uint8_t>& pixels = engine::texture_pixels(picture);
    const int w = picture->width, h = picture->height;
    std::optional<Point> best;
    long best_distance = 0;
    for (int y = 1; y < h - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            // Four bytes a pixel with alpha last: at x 5, y 2 in a picture 100 wide the index is
            // 205 * 4 + 3 = 823.
            const size_t alpha = (static_cast<size_t>(y) * w + x) * 4 + 3;
            if (alpha >= pixels.size() || pixels[alpha] < 128) continue;
            const long distance = static_cast<long>(x - w / 2) * (x - w / 2) +
                                  static_cast<long>(y - h / 2) * (y - h / 2);
            if (best && distance >= best_distance) continue;
            best_distance = distance;
            best = Point{x, y};
        }
    }
    if (!best) return std::nullopt;
    // The corner is cut to a whole number before the offset is added: 100.7 and an offset of 12
    // give 112.
    return Point{pixel(std::trunc(level::closeup_left() + entry.x)) + best->x,
                 pixel(std::trunc(level::closeup_top() + entry.y)) + best->y};
}

Point control_centre(const std::string& control) {
    const gui::ielement& element = gui::element_named(control);
    // A control's place is relative to the window that owns it, so the two are added: a window at
    // 100 and a control at 20, 51 wide, give 145.5, cut to 145.
    const gui::ielement& window = *gui::element_list[static_cast<size_t>(element.owner)];
    return {pixel(std::trunc(window.x + element.x + element.w / 2)),
            pixel(std::trunc(window.y + element.y + element.h / 2))};
}

namespace {

// Nothing before the loading stage has built the windows.
const gui::ielement* element(const std::string& name) {
    if (gui::element_list.empty()) return nullptr;
    const gui::ielement& found = gui::element_named(name);
    // element_named returns a reference even for a name it does not know, so only a matching name
    // counts as found.
    return found.name == name ? &found : nullptr;
}

}  // namespace

float opacity(const std::string& window) {
    const gui::ielement* found = element(window);
    // A window that does not exist reads the same as a fully transparent one.
    return found ? found->opacity : 0;
}

bool shown(const std::string& window) {
    const gui::ielement* found = element(window);
    return found && found->show;
}

std::string open_windows() {
    std::string names;
    for (const auto& element : gui::element_list) {
        // This goes by `visible`, while shown reads `show`, so the two can differ for the same
        // window.
        if (element->is_control || !element->visible) continue;
        names += (names.empty() ? "" : ", ") + element->name;
    }
    return names.empty() ? "no window" : names;
}

std::string describe(const level::tscene_obj& object) {
    std::ostringstream out;
    out << object.name << " (" << object.state << " at " << std::lround(object.x) << ", "
        << std::lround(object.y) << ")";
    return out.str();
}

}  // namespace play
