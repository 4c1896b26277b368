/*
 * Drives a puzzle the way a player would, without a real mouse. A test queues clicks, drags and
 * moves on a Pointer, then calls step() before each frame, which carries out one queued action
 * through the headless input. Separate helpers open a puzzle under another scene's name and add
 * generated pictures to the image library.
 */
#include "puzzle_fixture.h"

#include <vector>

#include "engine/headless.h"
#include "engine/input.h"
#include "engine/texture.h"
#include "level/level.h"
#include "puzzles/puzzle_flow.h"
#include "resources/images.h"

namespace puzzle_fixture {

void open_as_in(const char* scene, const char* quest) {
    level::level.scene_name = scene;
    puzzles::open_puzzle(quest);
}

void Pointer::click(int x, int y, int times) {
    for (int i = 0; i < times; ++i) {
        // Press and release are separate actions, so one click takes two frames and a double click
        // four. Coordinates are captured by value because the action runs long after click()
        // returns.
        actions_.push_back([x, y] {
            engine::headless::mouse_move(x, y);
            engine::headless::mouse_press(engine::MOUSE_LEFT);
        });
        actions_.push_back([] { engine::headless::mouse_release(engine::MOUSE_LEFT); });
    }
}

void Pointer::drag(int from_x, int from_y, int to_x, int to_y) {
    actions_.push_back([from_x, from_y] {
        engine::headless::mouse_move(from_x, from_y);
        engine::headless::mouse_press(engine::MOUSE_LEFT);
    });
    constexpr int moves = 4;
    for (int i = 1; i <= moves; ++i) {
        // Multiplying before dividing makes the last move land exactly on the target: from 100 to
        // 110 the stops are 102, 105, 107 and 110.
        const int x = from_x + (to_x - from_x) * i / moves;
        const int y = from_y + (to_y - from_y) * i / moves;
        actions_.push_back([x, y] { engine::headless::mouse_move(x, y); });
    }
    actions_.push_back([] { engine::headless::mouse_release(engine::MOUSE_LEFT); });
}

void Pointer::move(int x, int y) {
    actions_.push_back([x, y] { engine::headless::mouse_move(x, y); });
}

bool Pointer::step() {
    // True comes one call after the last action, so that action still gets its frame.
    if (actions_.empty()) return true;
    actions_.front()();
    actions_.pop_front();
    return false;
}

void add_picture(const std::string& name, int width, int height,
                 const std::function<void(int x, int y, unsigned char* rgba)>& fill) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            fill(x, y, &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4]);
    }
    resources::images_main.AddImage(
        {name, engine::texture_from_pixels(width, height, pixels.data())});
}

}  // namespace puzzle_fixture
