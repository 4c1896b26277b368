// The inventory bar and the player's hand, played with real clicks on small fixture scenes.
#include <gtest/gtest.h>

#include "core/frame_state.h"
#include "core/scene_still.h"
#include "engine/headless.h"
#include "gui/element_list.h"
#include "level/level.h"
#include "level/messages.h"
#include "player/profile.h"
#include "quest_fixture.h"
#include "resources/loc_tables.h"

using quest_fixture::bar_y;
using quest_fixture::Object;
using quest_fixture::quest_index;
using quest_fixture::QuestScene;
using quest_fixture::slot_x;
using quest_fixture::Steps;

namespace {

const level::tscene_obj& object(const std::string& name) {
    const int index = quest_index(name);
    EXPECT_GE(index, 0) << name;
    return level::level.quest_objs[std::max(index, 0)];
}

const std::string& state_of(const std::string& name) {
    return object(name).state;
}

const std::string& band_caption() {
    return gui::element_named("text_mes2").caption;
}

bool band_shown() {
    return gui::element_named("wnd_mes2").show;
}

// Items "q_it0" and on, the first `in_bar` of them in the bar from the start; the others lie
// in a row at the top of the scene.
std::vector<Object> items(int count, int in_bar) {
    std::vector<Object> made;
    for (int i = 0; i < count; ++i) {
        made.push_back({"q_it" + std::to_string(i), 60.0f + 40 * static_cast<float>(i), 100,
                        i < in_bar ? "inv" : "item", 30});
    }
    return made;
}

// Enough for an item to fly from the scene into the bar.
constexpr int flight_frames = 100;

std::vector<std::string> bar_in_table_order() {
    std::vector<std::string> names;
    for (int i = 0; i < level::level.quest_count; ++i) {
        if (level::level.quest_objs[i].state == "inv")
            names.push_back(level::level.quest_objs[i].name);
    }
    return names;
}

TEST(InventoryBar, ScrollsOnlyOnceMoreThanSixItemsAreIn) {
    QuestScene scene("scene1", 1, items(7, 5));
    Steps steps;
    steps.then([] {
        EXPECT_EQ(level::level.inv_scroll, 0);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(object("q_it" + std::to_string(i)).slot_x, slot_x(i));
        EXPECT_EQ(object("q_it4").x, slot_x(4));
        EXPECT_EQ(object("q_it4").y, bar_y);
    });
    steps.click(130, bar_y).wait(2).click(650, bar_y).wait(2);  // both arrows
    steps.then([] { EXPECT_EQ(level::level.inv_scroll, 0); });
    steps.click(60 + 40 * 5, 100).then([] { EXPECT_EQ(level::level.inv_scroll, 0); });
    steps.click(60 + 40 * 6, 100).then([] { EXPECT_EQ(level::level.inv_scroll, -80); });
    steps.wait(flight_frames);
    // The left arrow shows the first slot again; the right arrow cannot pass the last item.
    steps.click(130, bar_y).wait(2).then([] { EXPECT_EQ(level::level.inv_scroll, 0); });
    steps.click(650, bar_y).wait(2).click(650, bar_y).wait(2);
    steps.then([] { EXPECT_EQ(level::level.inv_scroll, -80); });
    scene.play(steps);
}

TEST(InventoryBar, TakingAnItemClosesTheGapAndPuttingItBackPlacesItLast) {
    QuestScene scene("scene1", 1, items(3, 3));
    Steps steps;
    steps.click(slot_x(1), bar_y).wait(2);
    steps.then([] {
        EXPECT_EQ(state_of("q_it1"), "select");
        EXPECT_EQ(object("q_it2").slot_x, slot_x(1));
        EXPECT_EQ(object("q_it2").x, slot_x(1));
    });
    steps.click(slot_x(4), bar_y).wait(2);  // an empty frame of the bar
    steps.then([] {
        EXPECT_EQ(state_of("q_it1"), "inv");
        EXPECT_EQ(object("q_it1").slot_x, slot_x(2));
        EXPECT_EQ(bar_in_table_order(), (std::vector<std::string>{"q_it0", "q_it2", "q_it1"}));
    });
    // A right click puts the held item back as well.
    steps.click(slot_x(0), bar_y).wait(2).then([] { EXPECT_EQ(state_of("q_it0"), "select"); });
    steps.click(500, 300, true).wait(2).then([] {
        EXPECT_EQ(state_of("q_it0"), "inv");
        EXPECT_EQ(object("q_it0").slot_x, slot_x(2));
    });
    scene.play(steps);
}

TEST(InventoryBar, AHeldItemGoesBackWhenAStoryMessageFreezesTheScene) {
    QuestScene scene("scene1", 1, items(1, 1));
    Steps steps;
    steps.click(slot_x(0), bar_y).wait(2).then([] {
        ASSERT_EQ(state_of("q_it0"), "select");
        level::show_story_message("scene1_start");
    });
    steps.wait(2).then([] {
        EXPECT_TRUE(core::scene_frozen);
        EXPECT_EQ(state_of("q_it0"), "inv");
        EXPECT_EQ(object("q_it0").slot_x, slot_x(0));
    });
    scene.play(steps);
}

// A message hides the bar; the still of the scene behind it holds no items of the bar either.
TEST(InventoryBar, NoItemOfTheBarShowsUnderAnOpenMessage) {
    QuestScene scene("scene1", 1, items(1, 1));
    // The item's blue, give or take the highlight of the slot under the pointer.
    const auto item_at_slot = [] {
        const std::uint32_t argb = engine::headless::pixel(slot_x(0), bar_y);
        const int r = (argb >> 16) & 0xFF, b = argb & 0xFF;
        return r < 0x50 && b > 0xB0;
    };
    Steps steps;
    steps.wait(2).then([&] {
        ASSERT_TRUE(item_at_slot());
        level::show_story_message("scene1_start");
    });
    steps.wait(90).then([&] {
        ASSERT_TRUE(core::scene_frozen);
        EXPECT_EQ(core::snapshot_alpha, 255);
        EXPECT_FALSE(item_at_slot());
    });
    scene.play(steps);
}

}  // namespace
