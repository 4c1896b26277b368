// The windows and controls the loading stage builds.
#include "gui/screen_definitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/paths.h"
#include "engine/app.h"
#include "gui/element_list.h"
#include "gui_fixture.h"
#include "harness/headless_game.h"
#include "player/profile_list.h"
#include "resources/loc_tables.h"

namespace {

// Every element of the game, in creation order.
std::vector<std::string> expected_names() {
    // The order matters as much as the names: a control belongs to the nearest window before it,
    // so a new control has to be entered behind its own window and in the place where
    // build_screens creates it.
    std::vector<std::string> names = {
        "wnd_menu",    "btn_1",        "btn_3",     "btn_4",       "btn_4a",      "btn_5",
        "wnd_credits", "btn_5a",       "wnd_econf", "memo_ec",     "btn_eok",     "btn_ecancel",
        "wnd_opt",     "btn_6",        "text_1",    "text_2",      "bar_1",       "bar_2",
        "check_1",     "check_2",      "wnd_prof",  "btn_7",       "btn_8",       "btn_9",
        "list_1",      "wnd_dconf",    "memo_dc",   "btn_dok",     "btn_dcancel", "wnd_player",
        "btn_10",      "text_3",       "edit_1",    "wnd_limit",   "text_4",      "btn_11",
        "wnd_exists",  "text_5",       "btn_12",    "wnd_game",    "btn_14",      "btn_hint",
        "wnd_pause",   "btn_15",       "btn_16",    "btn_17",      "btn_18",      "btn_18a",
        "wnd_rconf",   "memo_rc",      "btn_rok",   "btn_rcancel", "wnd_qconf2",  "memo_qc2",
        "btn_qok2",    "btn_qcancel2", "wnd_level", "btn_13a",     "wnd_mes",     "text_mes",
        "btn_mesok",   "wnd_mes2",     "text_mes2",
    };
    // A puzzle's place in this array gives its buttons their number. "maze" is ninth and so goes
    // with "btn_close9", "lazer" is tenth and goes with "btn_cdemo10"; a puzzle put in between
    // would shift the numbers of those after it.
    const char* puzzles[] = {"trans",   "osafe",  "luk",  "unlock", "tent", "photo",
                             "bottle2", "statue", "maze", "lazer",  "map2", "micro1"};
    for (int n = 1; n <= 12; ++n) {
        // The first puzzle's close and continue buttons carry no number, though its "btn_i1" does.
        // So n = 1 gives "puz_q_trans", "btn_i1", "btn_close", "demo_trans", "btn_cdemo", and n =
        // 2 gives "puz_q_osafe", "btn_i2", "btn_close2", "demo_osafe", "btn_cdemo2".
        const std::string number = n == 1 ? "" : std::to_string(n);
        const std::string puzzle = puzzles[n - 1];
        names.insert(names.end(), {"puz_q_" + puzzle, "btn_i" + std::to_string(n),
                                   "btn_close" + number, "demo_" + puzzle, "btn_cdemo" + number});
    }
    names.insert(names.end(), {"wnd_ho", "btn_closeho", "btn_helpho", "wnd_fclue", "btn_fclueok",
                               "wnd_pskip", "wnd_imes", "text_imes"});
    return names;
}

class Screens : public testing::Test {
protected:
    // The text table has to be loaded before a test calls build_screens, because the captions are
    // taken from it. The user folder is a temporary one, so the profile tests find just the player
    // files they write themselves.
    void SetUp() override {
        ASSERT_TRUE(resources::loc_strings.LoadFromFile(std::string(QUILLMOOR_BUILD_DIR) +
                                                        "/data/text/strings.cfg"));
        core::user_folder = user_.path();
        ASSERT_TRUE(engine::dir_create(user_.path() + "Players"));
    }

    harness::TempDir user_;
};

TEST_F(Screens, EveryElementIsBuiltInOrderAndOnlyTheMenuIsShown) {
    gui::build_screens();
    const std::vector<std::string> names = expected_names();
    // An assertion that ends the test, since the loop below indexes the element list by the length
    // of the expected one.
    ASSERT_EQ(gui::element_list.size(), names.size());
    // Index of the last window met, which the controls after it must name as their owner.
    // "wnd_menu" is 0, so "btn_1" to "btn_5" have owner 0; "wnd_credits" is element 6, so "btn_5a"
    // has owner 6.
    int window = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const gui::ielement& element = *gui::element_list[i];
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(element.name, names[i]);
        // One name can lead to one index only, so this also fails if two elements share a name.
        EXPECT_EQ(gui::find_element(names[i]), static_cast<int>(i));
        EXPECT_EQ(element.show, names[i] == "wnd_menu");
        if (element.is_control) {
            EXPECT_EQ(element.owner, window);
        } else {
            window = static_cast<int>(i);
            // Checked for windows alone: a control can be visible while its show flag is still
            // off, as "btn_i1" is right after the build.
            EXPECT_EQ(element.visible, names[i] == "wnd_menu");
        }
    }
}

TEST_F(Screens, CaptionsComeFromTheTextTable) {
    gui::build_screens();
    EXPECT_EQ(gui::element_named("btn_1").caption, resources::loc_strings.Get("start"));
    EXPECT_EQ(gui::element_named("wnd_player").caption,
              resources::loc_strings.Get("welcome") + "!");
    EXPECT_EQ(gui::element_named("btn_i3").caption, "?");
    EXPECT_EQ(gui::element_named("btn_close").caption, "X");
    EXPECT_EQ(gui::element_named("btn_cdemo").caption, resources::loc_strings.Get("continue"));
    // The checks above compare a caption with the same table lookup and would agree even if both
    // sides held a placeholder. This one compares with a fixed text.
    EXPECT_NE(gui::element_named("btn_1").caption, "NULL");
}

// The lazer puzzle's picture window plays the ending, and its button leads to the main menu.
TEST_F(Screens, PuzzleGroupsAndTheEndingException) {
    gui::build_screens();
    // Handlers are compared by the name they were attached under, so none of them has to be
    // registered or run here.
    EXPECT_EQ(gui::element_named("puz_q_maze").on_draw.name(), "puzzle_frame_maze");
    EXPECT_EQ(gui::element_named("btn_close9").on_click.name(), "puzzle_close");
    EXPECT_EQ(gui::element_named("demo_maze").on_frame.name(), "demo_frame");
    EXPECT_EQ(gui::element_named("demo_lazer").on_frame.name(), "ending_frame");
    const gui::ielement& ending = gui::element_named("btn_cdemo10");
    EXPECT_EQ(ending.on_click.name(), "ending_continue");
    EXPECT_EQ(ending.caption, resources::loc_strings.Get("main_menu"));
    EXPECT_FALSE(ending.visible);
    EXPECT_FALSE(gui::element_named("btn_cdemo").visible);
    EXPECT_TRUE(gui::element_named("btn_i1").visible);
}

TEST_F(Screens, ProfileListHoldsThePlayerFiles) {
    for (const char* file : {"Players/mira.cfg", "Players/Ada.cfg", "Players/notes.txt"}) {
        harness::write_file(user_.path() + file, "");
    }
    gui::build_screens();
    player::fill_profile_list();
    const gui::ilist& list = *gui::element_as<gui::ilist>("list_1");
    // The text file is passed over and the names come from the file names without their extension,
    // as the files are empty. "Ada" must come first although "mira" was written first. The count
    // is asserted because the two items are read next.
    ASSERT_EQ(list.item_count, 2);
    EXPECT_EQ(list.items[0], "Ada");
    EXPECT_EQ(list.items[1], "mira");
}

TEST_F(Screens, NoProfilesLeaveTheListEmptyWithNothingSelected) {
    gui::build_screens();
    // The profile window is hidden after the build, so it is shown by hand before the frame that
    // runs the list without items.
    gui::element_named("wnd_prof").show = true;
    gui_fixture::run_frames(1, [](int) { return gui_fixture::Input{.frame_factor = 0.1f}; });
    const gui::ilist& list = *gui::element_as<gui::ilist>("list_1");
    EXPECT_EQ(list.item_count, 0);
    EXPECT_EQ(list.selected, -1);
}

// Handlers are attached by name; code registered afterwards answers the click, and the hover
// hook plays through the name "hover_sound". A dialog's buttons wait for its fade-in.
TEST_F(Screens, NamedHandlersAnswerOnceTheWindowIsOpaque) {
    gui::build_screens();
    std::vector<std::string> calls;
    gui::register_handler("open_diary", [&] { calls.push_back("open_diary"); });
    gui::register_handler("hover_sound", [&] { calls.push_back("hover_sound"); });
    // "btn_1" covers (416, 358) to (608, 406) on the screen; the menu is opaque from frame 1.
    std::vector<size_t> calls_after_frame;
    gui_fixture::run_frames(
        3,
        [](int) {
            return gui_fixture::Input{.x = 500, .y = 380, .clicked = true, .frame_factor = 0.5f};
        },
        [&](int) { calls_after_frame.push_back(calls.size()); });
    // The mouse button counts as clicked in all three frames. Frame 0 calls nothing, as the menu
    // is still fading in; frame 1 brings the hover sound and the click, making 2; frame 2 adds
    // just another click, making 3, because the pointer hasn't left the button and the hover isn't
    // reported again.
    EXPECT_EQ(calls_after_frame, (std::vector<size_t>{0, 2, 3}));
    EXPECT_EQ(calls, (std::vector<std::string>{"hover_sound", "open_diary", "open_diary"}));
}

// Plate buttons side by side in one window keep a gap between them: their frames reach the
// edges of the picture, so touching rectangles would run into each other. (The round icons
// have their margins in their pictures.)
TEST_F(Screens, PlateButtonsOfAWindowNeverTouch) {
    gui::build_screens();
    constexpr float least_gap = 8;
    const auto plate = [](const gui::ielement& element) {
        return element.is_control && dynamic_cast<const gui::ibutton*>(&element) &&
               element.image == "gbutton";
    };
    for (size_t i = 0; i < gui::element_list.size(); ++i) {
        const gui::ielement& a = *gui::element_list[i];
        if (!plate(a)) continue;
        // Starting behind i compares each pair once and never a button with itself.
        for (size_t j = i + 1; j < gui::element_list.size(); ++j) {
            const gui::ielement& b = *gui::element_list[j];
            if (b.owner != a.owner || !plate(b)) continue;
            const bool same_row = a.y < b.y + b.h && b.y < a.y + a.h;
            // One of the two differences is the gap and the other is negative. With a from 0 to
            // 100 and b from 110 to 210 they are 10 and -210, so the gap is 10 and passes;
            // overlapping buttons give a negative gap. Buttons that share no height aren't held to
            // the limit.
            const float gap = std::max(b.x - (a.x + a.w), a.x - (b.x + b.w));
            EXPECT_TRUE(!same_row || gap >= least_gap) << a.name << " and " << b.name;
        }
    }
}

}  // namespace
