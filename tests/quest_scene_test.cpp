// A small scene played through with real clicks: two finds combined, the result used on the
// mound, the reward flying into the bar, a comment, a wrong use, and the tutorial notes, each
// shown once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/headless.h"
#include "gui/element_list.h"
#include "level/level.h"
#include "player/profile.h"
#include "quest_fixture.h"
#include "resources/loc_tables.h"
#include "resources/missing_assets.h"

using quest_fixture::bar_y;
using quest_fixture::quest_index;
using quest_fixture::QuestScene;
using quest_fixture::slot_x;
using quest_fixture::sound_plays;
using quest_fixture::Steps;

namespace {

const level::tscene_obj& object(const std::string& name) {
    return level::level.quest_objs[std::max(quest_index(name), 0)];
}

const std::string& band_key() {
    return gui::element_named("text_mes2").caption;
}

gui::ielement& note() {
    return gui::element_named("wnd_imes");
}

// The spade's grey under the light's faint orange flicker.
bool looks_grey(std::uint32_t argb) {
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return std::abs(r - 0xA0) < 40 && std::abs(g - 0xA0) < 20 && std::abs(b - 0xA0) < 10;
}

// Waits for the note to be fully shown, then clicks it away.
void close_note(Steps& steps) {
    steps.wait(70).click(512, 700).wait(70);
}

TEST(QuestScene, TwoFindsCombinedOpenTheMoundAndItsRewardFliesIntoTheBar) {
    QuestScene scene("scene3", 3,
                     {{"q_lop", 100, 150, "item", 36, 0xFFC0C0C0},
                      {"q_palka", 300, 150, "item", 50, 0xFF8B5A2B},
                      {"q_kucha", 600, 400, "static", 80, 0xFF6B4226},
                      {"q_rock", 850, 300, "static", 60, 0xFF707070},
                      {"q_lamp", 850, 150, "static", 30, 0xFFFFE080}});
    scene.add_picture("q_lopata", 70, 30, 0xFFA0A0A0);
    scene.add_picture("q_axe", 100, 90, 0xFFCC3333);  // larger than a slot
    // The scene is played without its background, which the game reports missing.
    std::filesystem::remove(scene.game().data_folder() + "images/scene3/bg.png");
    std::vector<std::string> notes;
    Steps steps;
    steps.every_frame([&] {
        const std::string& text = gui::element_named("text_imes").caption;
        if (note().show && (notes.empty() || notes.back() != text)) notes.push_back(text);
    });
    steps.then([] {
        resources::loc_strings.Add("scene3_q_lamp", "An oil lamp");
        resources::loc_inventory.Add("scene3_q_lopata", "Spade");
    });
    close_note(steps);  // the first note comes at once
    steps.click(100, 150).wait(100);
    close_note(steps);  // and the next with the first find
    steps.click(300, 150).wait(100).then([] {
        EXPECT_EQ(object("q_lop").state, "inv");
        EXPECT_EQ(object("q_palka").slot_x, slot_x(1));
    });
    // The blade onto the handle: the spade stays in the bar.
    steps.click(slot_x(0), bar_y).wait(2).click(slot_x(0), bar_y).wait(2).then([] {
        EXPECT_EQ(object("q_lop").state, "nil");
        EXPECT_EQ(object("q_lopata").state, "inv");
        EXPECT_EQ(sound_plays("vice"), 1);
    });
    // Its name shows after half a second over it.
    steps.move(slot_x(0), bar_y).wait(40).then([] { EXPECT_GT(object("q_lopata").hover, 0.5f); });
    // Taken up, it follows the pointer at its own size.
    steps.click(slot_x(0), bar_y).move(400, 500).wait(2).then([] {
        EXPECT_EQ(object("q_lopata").state, "select");
        EXPECT_TRUE(looks_grey(engine::headless::pixel(370, 494)));
        EXPECT_FALSE(looks_grey(engine::headless::pixel(370, 470)));
    });
    steps.click(600, 400).wait(2).then([] {
        EXPECT_EQ(object("q_axe").state, "new");
        EXPECT_EQ(object("q_lopata").state, "nil");
        EXPECT_EQ(sound_plays("dig"), 1);
    });
    steps.wait(115).then([] {  // 1.8 seconds of pulsing, then the jump
        EXPECT_EQ(object("q_axe").state, "inv");
        EXPECT_TRUE(object("q_axe").flying);
    });
    steps.wait(100).then([] {
        EXPECT_FALSE(object("q_axe").flying);
        EXPECT_EQ(object("q_axe").x, slot_x(0));
    });
    steps.click(850, 150).wait(2).then([] { EXPECT_EQ(band_key(), "scene3_q_lamp"); });
    steps.click(slot_x(0), bar_y).wait(2).click(850, 300).wait(2).then([] {
        EXPECT_TRUE(band_key().starts_with("wrong")) << band_key();
        EXPECT_EQ(player::wrong_uses, 1);
    });
    scene.play(steps, true);
    EXPECT_EQ(notes, (std::vector<std::string>{resources::loc_strings.Get("hint2"),
                                               resources::loc_strings.Get("hint5")}));
    // Drawn without the background, the scene says so.
    const auto& missing = resources::missing_assets();
    EXPECT_NE(std::find(missing.begin(), missing.end(),
                        std::pair<std::string, std::string>("image", "bg")),
              missing.end());
}

}  // namespace
