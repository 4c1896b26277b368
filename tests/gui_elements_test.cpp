// The element list, window fades, handlers and hit tests of the GUI.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/pointer.h"
#include "gui/element_list.h"
#include "gui/handlers.h"
#include "gui/hit_tests.h"
#include "gui_fixture.h"

namespace {

using gui_fixture::add_control;
using gui_fixture::add_window;
using gui_fixture::Input;

// The list order is wnd_a 0, btn 1, wnd_b 2, btn 3. A name that is not found gives 0, which is
// also the index of the first element, so 0 alone does not tell a miss from a match on wnd_a.
TEST(GuiElementList, FindElementTakesTheLastOfAName) {
    add_window("wnd_a", 0, 0);
    add_control<gui::ibutton>("btn", 0, 0, 10, 10);
    add_window("wnd_b", 0, 0);
    add_control<gui::itext>("btn", 0, 0, 0, 0);
    EXPECT_EQ(gui::find_element("wnd_b"), 2);
    EXPECT_EQ(gui::find_element("btn"), 3);
    EXPECT_EQ(gui::find_element("no_such_element"), 0);
    EXPECT_EQ(gui::find_element("BTN"), 0);  // names compare exactly
    EXPECT_NE(gui::element_as<gui::itext>("btn"), nullptr);
    // The name is resolved to the last btn first and its type checked afterwards, so the button at
    // index 1 is not found behind the text at index 3.
    EXPECT_EQ(gui::element_as<gui::ibutton>("btn"), nullptr);
    // Controls belong to the window appended before them.
    EXPECT_EQ(gui::element_list[1]->owner, 0);
    // The owner is an index into element_list, not a pointer, so it depends on the order in which
    // elements were appended.
    EXPECT_EQ(gui::element_list[3]->owner, 2);
    EXPECT_FALSE(gui::element_list[2]->is_control);
    EXPECT_TRUE(gui::element_list[3]->is_control);
}

// A window fades from wherever it is, in either direction; its controls take its opacity and
// are not run once it has faded out.
TEST(GuiElementList, WindowsFadeFromWhereTheyAre) {
    struct Step {
        bool show;
        float frame_factor;
        float opacity;
        bool visible;
    };
    // Each step changes opacity by 256 * frame_factor, so 0.25 moves it by 64. The full step from
    // 128 would reach 384 and is held at 255; two half steps then give 127 and, instead of -1, 0.
    const std::vector<Step> steps = {
        {true, 0.25f, 64, true},  {true, 0.25f, 128, true},  // fading in at 256 a second
        {false, 0.25f, 64, true},                            // closed while fading in
        {true, 0.25f, 128, true},                            // opened while fading out
        {true, 1, 255, true},                                // never above 255
        {false, 0.5f, 127, true}, {false, 0.5f, 0, false},   // gone at 0
        {false, 0.5f, 0, false},
    };
    gui::iwindow& window = add_window("wnd", 0, 0, 0);
    window.show = false;
    gui::ibutton& button = add_control<gui::ibutton>("btn", 0, 0, 10, 10);
    int window_frames = 0;
    int button_frames = 0;
    window.on_frame = [&] { ++window_frames; };
    button.on_frame = [&] { ++button_frames; };
    gui_fixture::run_frames(
        static_cast<int>(steps.size()),
        [&](int i) {
            window.show = steps[i].show;
            return Input{.frame_factor = steps[i].frame_factor};
        },
        [&](int i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(window.opacity, steps[i].opacity);
            EXPECT_EQ(window.visible, steps[i].visible);
            EXPECT_FLOAT_EQ(button.opacity, window.opacity);
        });
    // Of the eight frames only the last is skipped, because the window was already invisible when
    // it began.
    EXPECT_EQ(window_frames, 7);  // the frame that reached 0 still ran
    // Controls are skipped as soon as the window's opacity is 0, one frame sooner than the
    // window's own handler, although their opacity is still updated.
    EXPECT_EQ(button_frames, 6);  // that frame's controls did not
}

// At a quarter second a frame, 512 adds 128 and 128 then takes off 32, leaving 96. The default 256
// would give 64 and then 0, so both expected values depend on the window's own speeds.
TEST(GuiElementList, OwnFadeSpeedsReplaceTheDefault) {
    gui::iwindow& window = add_window("wnd", 0, 0, 0);
    window.fade_in_speed = 512;
    window.fade_out_speed = 128;
    gui_fixture::run_frames(
        2,
        [&](int i) {
            window.show = i == 0;
            return Input{.frame_factor = 0.25f};
        },
        [&](int i) { EXPECT_FLOAT_EQ(window.opacity, i == 0 ? 128 : 96); });
}

// A named handler keeps the name and looks it up on each call. That lets elements be attached
// before their handlers are registered, and makes a later registration under the same name take
// over from the earlier one.
TEST(GuiHandlers, NamesResolveWhenCalledWhicheverComesFirst) {
    std::vector<std::string> calls;
    gui::register_handler("early", [&] { calls.push_back("early"); });
    const gui::Handler early = gui::Handler::named("early");
    const gui::Handler late = gui::Handler::named("late");
    // A handler with a name counts as set even while nothing is registered under it; calling it
    // then does nothing.
    ASSERT_TRUE(late);
    late();  // attached, nothing registered yet
    EXPECT_TRUE(calls.empty());
    gui::register_handler("late", [&] { calls.push_back("late"); });
    early();
    late();
    gui::register_handler("late", [&] { calls.push_back("late again"); });
    late();
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "late", "late again"}));
    EXPECT_EQ(late.name(), "late");

    const gui::Handler direct = [&] { calls.push_back("direct"); };
    direct();
    EXPECT_EQ(calls.back(), "direct");
    // A handler made straight from a callable has no name, and a default one is unset.
    EXPECT_TRUE(direct.name().empty());
    EXPECT_FALSE(gui::Handler());
}

TEST(GuiHitTests, BordersAndPointerHint) {
    struct Case {
        const char* what;
        bool hit;
        bool hint;
        std::function<bool()> test;
    };
    // The pointer is at (100, 50) throughout. The open rect leaves out its edges and the closed
    // one includes them. The circle centred on (103, 54) is exactly 5 away, as a 3-4-5 triangle,
    // so radius 5 misses and 5.01 hits. A first argument of true keeps a hit from raising the
    // pointer hint.
    const std::vector<Case> cases = {
        {"open rect, inside", true, false, [] { return gui::mouse_in_rect(99, 49, 2, 2); }},
        {"open rect, on the border", false, false,
         [] { return gui::mouse_in_rect(100, 50, 5, 5); }},
        {"closed rect, on the border", true, false,
         [] { return gui::mouse_in_rect_closed(100, 50, 5, 5); }},
        {"closed rect, outside", false, false,
         [] { return gui::mouse_in_rect_closed(101, 50, 5, 5); }},
        {"hit rect", true, true, [] { return gui::hit_rect(false, 90, 40, 20, 20); }},
        {"quiet hit rect", true, false, [] { return gui::hit_rect(true, 90, 40, 20, 20); }},
        {"missed rect", false, false, [] { return gui::hit_rect(false, 100, 50, 5, 5); }},
        {"hit circle", true, true, [] { return gui::hit_circle(false, 103, 54, 5.01f); }},
        {"circle edge", false, false, [] { return gui::hit_circle(false, 103, 54, 5); }},
        {"quiet hit circle", true, false, [] { return gui::hit_circle(true, 100, 50, 1); }},
    };
    gui::set_gui_input(100, 50, false, false, 0);
    for (const Case& c : cases) {
        // The hint is a global shared by all cases, so it is cleared before each one; otherwise a
        // hit could leave it raised for the quiet case that follows.
        core::pointer_hint = false;
        EXPECT_EQ(c.test(), c.hit) << c.what;
        EXPECT_EQ(core::pointer_hint, c.hint) << c.what;
    }
}

}  // namespace
