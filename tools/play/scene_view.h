#pragma once
// What a player sees of the scene in play, read from the live game: where an object is drawn
// and where a click on it lands, the bar, the close-up's entries and the windows.
#include <optional>
#include <string>

namespace level {
struct tscene_obj;
struct tho_item;
}  // namespace level

namespace play {

struct Point {
    int x = 0;
    int y = 0;
};

// The nearest whole pixel to a place read from a file, which may be huge or not a number
// (converted as it is, such a float has no int value): far off the screen is all the walker
// needs to know of it.
int pixel(float place);

// The quest object of that name that is not gone; nullptr when there is none.
level::tscene_obj* quest_object(const std::string& name);
// Any quest object of that name, gone or not.
bool scene_has_quest_object(const std::string& name);
level::tscene_obj* search_object(const std::string& name);

// A point on the object where a click reaches it rather than an object in front of it:
// in the scene, or in the bar for an item there. Nothing while an item in the bar is
// scrolled out of view.
std::optional<Point> click_point(const level::tscene_obj& object);
// The bar's arrow that brings an item scrolled out of view back into it.
Point arrow_towards(const level::tscene_obj& object);
// The close-up spot's click area.
Point spot_point(const level::tscene_obj& spot);
// An opaque pixel of a close-up entry's picture, near its middle.
std::optional<Point> entry_point(const level::tho_item& entry);

// The centre of a control, from its window's place and its own.
Point control_centre(const std::string& control);
float opacity(const std::string& window);
bool shown(const std::string& window);
// The windows open over the scene, for saying what a step saw.
std::string open_windows();
// One object as the step saw it: name, state and place.
std::string describe(const level::tscene_obj& object);

}  // namespace play
