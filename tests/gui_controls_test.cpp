// Buttons, bars, edit lines and lists, driven frame by frame through the GUI's input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless.h"
#include "engine/input.h"
#include "font_fixture.h"
#include "gui/element_list.h"
#include "gui_fixture.h"
#include "harness/headless_game.h"
#include "render_fixture.h"
#include "resources/fonts.h"

namespace {

using gui_fixture::add_control;
using gui_fixture::add_window;
using gui_fixture::Input;

// A grey button at (100, 100) to (200, 150) of a window at the origin.
gui::ibutton& grey_button(float window_opacity) {
    add_window("wnd", 0, 0, window_opacity);
    gui::ibutton& button = add_control<gui::ibutton>("btn", 100, 100, 100, 50);
    button.image = "gbutton";
    return button;
}

// Only a fully opaque window's buttons light up (the additive copy of the picture) and fire.
TEST(GuiButton, ReactsOnlyInAFullyOpaqueWindow) {
    struct Case {
        float opacity;
        bool reacts;
        std::uint32_t pixel;
    };
    gui_fixture::add_picture("gbutton", 4, 4, 0xFF808080);
    for (const Case& c : {Case{254.9f, false, 0x808080}, Case{255, true, 0xC0C0C0}}) {
        SCOPED_TRACE(c.opacity);
        gui::element_list.clear();
        gui::ibutton& button = grey_button(c.opacity);
        int clicks = 0;
        int hovers = 0;
        button.on_click = [&] { ++clicks; };
        gui::on_hover = [&] { ++hovers; };
        gui_fixture::run_frames(
            2, [](int frame) { return Input{.x = 150, .y = 125, .clicked = frame == 0}; });
        EXPECT_EQ(clicks, c.reacts ? 1 : 0);
        EXPECT_EQ(hovers, c.reacts ? 1 : 0);  // once on entering, not every frame
        EXPECT_EQ(button.hovered, c.reacts);
        EXPECT_TRUE(render_fixture::pixel_is(150, 125, c.pixel));
    }
}

TEST(GuiButton, AClickFiresEveryOpaqueButtonUnderThePointerInListOrder) {
    std::vector<std::string> calls;
    add_window("wnd_1", 0, 0);
    add_control<gui::ibutton>("first", 100, 100, 100, 50).on_click = [&] {
        calls.push_back("first");
    };
    add_control<gui::ibutton>("second", 120, 110, 100, 50).on_click = [&] {
        calls.push_back("second");
    };
    gui::ibutton& disabled = add_control<gui::ibutton>("disabled", 100, 100, 100, 50);
    disabled.on_click = [&] { calls.push_back("disabled"); };
    disabled.disabled = true;
    add_window("wnd_2", 0, 0, 128);
    add_control<gui::ibutton>("fading", 100, 100, 100, 50).on_click = [&] {
        calls.push_back("fading");
    };
    gui::on_any_click = [&] { calls.push_back("any"); };
    gui_fixture::run_frames(1, [](int) { return Input{.x = 150, .y = 125, .clicked = true}; });
    EXPECT_EQ(calls, (std::vector<std::string>{"any", "first", "any", "second"}));
}

// The value follows the pointer only while the button, pressed inside the bar, stays held
// inside it; it snaps to either end within half a thumb.
TEST(GuiBar, DragSnapsAndStopsOutsideTheBar) {
    struct Step {
        int x;
        int y;
        bool clicked;
        bool held;
        float value;
        bool dragging;
    };
    gui_fixture::add_picture("gpos", 16, 16, 0xFFFFFFFF);
    add_window("wnd_opt", 100, 100);
    gui::ibar& bar = add_control<gui::ibar>("bar", 64, 100, 256, 32);
    bar.thumb_image = "gpos";
    const int left = 164;
    const int middle = 216;
    const std::vector<Step> steps = {
        {left + 100, middle, false, true, 0, false},   // held without a press inside
        {left + 100, middle, true, true, 100, true},   // pressed inside
        {left + 249, middle, false, true, 256, true},  // within half a thumb of the right end
        {left + 247, middle, false, true, 247, true},
        {left + 7, middle, false, true, 0, true},     // and of the left end
        {left + 120, 300, false, true, 0, false},     // dragged out of the bar
        {left + 120, middle, false, true, 0, false},  // back in: the drag has ended
    };
    gui_fixture::run_frames(
        static_cast<int>(steps.size()),
        [&](int i) {
            const Step& s = steps[i];
            return Input{.x = s.x, .y = s.y, .clicked = s.clicked, .held = s.held};
        },
        [&](int i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(bar.value, steps[i].value);
            EXPECT_EQ(bar.hovered, steps[i].dragging);
        });
}

// The engine's text input is the edit's buffer: it collects typing all the time, and the
// caption takes it up only while the window is opaque, dropping what does not belong.
TEST(GuiEdit, KeepsLettersAndDigitsWithinItsWidth) {
    struct Step {
        float opacity;
        const char* typed;
        const char* caption;
    };
    harness::TempDir folder;
    gui::gui_fonts = &resources::fonts;
    gui::gui_font = fixture::load_block_font(resources::fonts, folder.path());
    ASSERT_EQ(gui::gui_font, 0);
    gui::iwindow& window = add_window("wnd_player", 0, 0);
    // 192 wide: text must stay under 134 pixels, so 13 blocks of 10.
    gui::iedit& edit = add_control<gui::iedit>("edit", 128, 140, 192, 48);
    const std::vector<Step> steps = {
        {128, "Ab", ""},  // window still fading in
        {255, "", "Ab"},
        {255, "1", "Ab1"},
        // A refused character holds the input at its length for one frame.
        {255, " ", "Ab1"},
        {255, "", "Ab1"},
        {255, ".", "Ab1"},
        {255, "", "Ab1"},
        {255, "\xC3\xA9", "Ab1"},  // e with acute accent
        {255, "", "Ab1"},
        {255, "x", "Ab1x"},
        {255, "zzzzzzzzz", "Ab1xzzzzzzzzz"},
        {255, "z", "Ab1xzzzzzzzzz"},
        {255, "z", "Ab1xzzzzzzzzz"},
    };
    gui_fixture::run_frames(
        static_cast<int>(steps.size()),
        [&](int i) {
            window.opacity = steps[i].opacity;
            engine::headless::type_text(steps[i].typed);
            return Input{};
        },
        [&](int i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(edit.caption, steps[i].caption);
        });
    EXPECT_EQ(engine::text_input(), edit.caption);
}

TEST(GuiList, ClickSelectsAndShrinkingPullsTheSelectionBack) {
    struct Step {
        int item_count;
        bool click_second;
        int selected;
    };
    harness::TempDir folder;
    gui::gui_fonts = &resources::fonts;
    gui::gui_font = fixture::load_block_font(resources::fonts, folder.path());
    add_window("wnd_prof", 100, 100);
    gui::ilist& list = add_control<gui::ilist>("list", 225, 130, 192, 48);
    list.items[0] = "ann";
    list.items[1] = "bob";
    list.items[2] = "cy";
    const std::vector<Step> steps = {
        {3, false, 0}, {3, true, 1},  // items are 26 pixels apart, centred on x
        {2, false, 1}, {1, false, 0}, {0, false, -1},
    };
    gui_fixture::run_frames(
        static_cast<int>(steps.size()),
        [&](int i) {
            list.item_count = steps[i].item_count;
            if (i == 2) list.selected = 2;
            return Input{.x = 325 + 14, .y = 230 + 26 + 12, .clicked = steps[i].click_second};
        },
        [&](int i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(list.selected, steps[i].selected);
        });
}

}  // namespace
