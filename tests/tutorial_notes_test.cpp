// The tutorial notes of a quest scene: each in its moment, once per profile, remembered in
// the profile's file.
#include <gtest/gtest.h>

#include "gui/element_list.h"
#include "level/level.h"
#include "player/profile.h"
#include "quest_fixture.h"
#include "resources/loc_tables.h"

using quest_fixture::bar_y;
using quest_fixture::QuestScene;
using quest_fixture::slot_x;
using quest_fixture::Steps;

namespace {

const std::string& text_of(const char* key) {
    return resources::loc_strings.Get(key);
}

// Waits for the note to be fully shown, then clicks it away.
void close_note(Steps& steps) {
    steps.wait(70).click(512, 700).wait(70);
}

TEST(TutorialNotes, EachComesInItsMomentOnceAndTheProfileKeepsThem) {
    QuestScene scene("scene1", 1,
                     {{"q_burner", 100, 150, "item"},
                      {"q_gas", 300, 150, "item"},
                      {"q_lamp", 600, 300, "static"}});
    std::vector<std::string> notes;
    Steps steps;
    steps.every_frame([&] {
        const std::string& text = gui::element_named("text_imes").caption;
        if (gui::element_named("wnd_imes").show && (notes.empty() || notes.back() != text))
            notes.push_back(text);
    });
    close_note(steps);              // at once
    steps.click(100, 150).wait(2);  // the first find
    close_note(steps);
    steps.click(300, 150).wait(2);  // the burner and the gas together
    close_note(steps);
    steps.wait(5 * 60 + 10);  // five seconds without a click
    close_note(steps);
    steps.click(slot_x(0), bar_y).wait(2);
    for (int i = 0; i < 3; ++i)
        steps.click(600, 300).wait(2);  // three wrong uses
    close_note(steps);
    steps.click(500, 500, true).wait(6 * 60);  // and nothing comes twice
    scene.play(steps, true);
    EXPECT_EQ(notes, (std::vector<std::string>{text_of("hint2"), text_of("hint5"), text_of("hint4"),
                                               text_of("hint1"), text_of("hint6")}));

    ASSERT_TRUE(player::save_profile());
    player::reset_profile();
    player::load_profile();
    EXPECT_TRUE(player::hint1_shown && player::hint2_shown && player::hint4_shown &&
                player::hint5_shown && player::hint6_shown);
}

TEST(TutorialNotes, OfTwoDueInOneFrameTheLastShowsAndBothAreSeen) {
    QuestScene scene("scene1", 1, {{"q_found", 0, 0, "inv"}});
    Steps steps;
    steps.wait(1).then([] {
        EXPECT_EQ(gui::element_named("text_imes").caption, text_of("hint5"));
        EXPECT_TRUE(player::hint2_shown);
        EXPECT_TRUE(player::hint5_shown);
    });
    scene.play(steps, true);
}

}  // namespace
