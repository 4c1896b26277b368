#pragma once
// Small GUIs for tests, run on the headless backend: each frame sets the GUI's input, draws
// every element and then lets the test look at the result.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/texture.h"
#include "gui/element_list.h"
#include "render_fixture.h"
#include "resources/images.h"

namespace gui_fixture {

// A window already shown at `opacity`, owner of the controls added after it.
inline gui::iwindow& add_window(const std::string& name, float x, float y, float opacity = 255) {
    auto& window = gui::add_element(std::make_unique<gui::iwindow>(name, x, y, 400, 300, "", true));
    window.show = true;
    window.opacity = opacity;
    gui::set_current_window();
    return window;
}

template <class T>
T& add_control(const std::string& name, float x, float y, float w, float h) {
    return gui::add_element(std::make_unique<T>(name, x, y, w, h, "", true));
}

// A picture of one colour in images_main.
inline void add_picture(const std::string& name, int w, int h, std::uint32_t argb) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) {
        rgba.insert(rgba.end(),
                    {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                     static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)});
    }
    resources::images_main.AddImage({name, engine::texture_from_pixels(w, h, rgba.data())});
}

struct Input {
    int x = 0;
    int y = 0;
    bool clicked = false;
    bool held = false;
    float frame_factor = 0;
};

// Runs `frames` frames: before(i) prepares frame i and gives its input, then every element
// is drawn, then after(i) checks. The screen of frame i can be read from frame i + 1 on.
inline void run_frames(int frames, const std::function<Input(int frame)>& before,
                       const std::function<void(int frame)>& after = {}) {
    int frame = 0;
    render_fixture::Run run;
    run.frames = frames;
    run.draw = [&] {
        Input input = before(frame);
        gui::set_gui_input(input.x, input.y, input.clicked, input.held, input.frame_factor);
        gui::draw_all_elements();
        if (after) after(frame);
        ++frame;
    };
    ASSERT_TRUE(render_fixture::run_headless(run));
    EXPECT_EQ(frame, frames);
}

}  // namespace gui_fixture
