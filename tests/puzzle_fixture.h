#pragma once
// What the puzzles' tests share: a puzzle opened over the first scene's data as if that were
// its own scene, the pointer moved as a player moves it, and small pictures of their own.
#include <deque>
#include <functional>
#include <string>

#include "gui/element_list.h"

namespace puzzle_fixture {

// At ten frames a second a window is opaque this many frames after it is shown.
constexpr long fade_frames = 11;

inline gui::ielement& window(const char* name) {
    return gui::element_named(name);
}

// The scene's name becomes the puzzle's own, so its completion opens its own picture.
void open_as_in(const char* scene, const char* quest);

// Mouse actions, one a frame: step() runs before each frame and is true once all are done.
class Pointer {
public:
    void click(int x, int y, int times = 1);
    // Pressed at the start, moved there in a few frames with the button held, released.
    void drag(int from_x, int from_y, int to_x, int to_y);
    void move(int x, int y);
    bool step();

private:
    std::deque<std::function<void()>> actions_;
};

// Adds a picture under the name to the scene's image library, `fill` giving each pixel's
// RGBA bytes from its column and row.
void add_picture(const std::string& name, int width, int height,
                 const std::function<void(int x, int y, unsigned char* rgba)>& fill);

}  // namespace puzzle_fixture
