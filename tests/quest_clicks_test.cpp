// Clicks on the objects of a quest scene: comments, wrong uses, targets, the trail and the
// full bag.
#include <gtest/gtest.h>

#include "core/pointer.h"
#include "gui/element_list.h"
#include "level/level.h"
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

// A name that is not in the table gives index -1, clamped here to 0, so the state of the first
// object comes back. The reference points into the live table and shows whatever the game has
// written there by the time it is read.
const std::string& state_of(const std::string& name) {
    return level::level.quest_objs[std::max(quest_index(name), 0)].state;
}

gui::ielement& band() {
    return gui::element_named("wnd_mes2");
}

// The caption holds the key of the message, such as "bag_full" or "scene1_q_lamp#1", so the tests
// compare keys and do not depend on the wording of the texts.
const std::string& band_key() {
    return gui::element_named("text_mes2").caption;
}

// Called after a check so that the next one cannot pass on a message left over from an earlier
// click.
void clear_band() {
    band().show = false;
    band().opacity = 0;
    gui::element_named("text_mes2").caption.clear();
}

TEST(QuestClicks, WrongUsesCountOnlyOnTargetsAndSilentObjectsAreNeither) {
    QuestScene scene("scene1", 1,
                     {{"q_it0", 60, 100, "item", 30},
                      {"q_lamp", 500, 300, "static"},
                      {"q_mute", 700, 300, "static"},
                      {"q_unknown", 300, 300, "static"}});
    Steps steps;
    // The text "0" marks the object as silent: with it, q_mute is neither commented on nor counted
    // as a target.
    steps.then([] { resources::loc_strings.Add("scene1_q_mute", "0"); });
    // The item gets 100 frames to fly into the bar. As the first one there it has slot 0, at 200,
    // 702, where the second click takes it in hand.
    steps.click(60, 100).wait(100).click(slot_x(0), bar_y).wait(2);
    // ASSERT leaves only this lambda, so the later steps still run after a failure here.
    steps.then([] { ASSERT_EQ(state_of("q_it0"), "select"); });
    steps.click(400, 500).wait(2).then([] {  // empty space
        EXPECT_EQ(player::wrong_uses, 0);
        EXPECT_FALSE(band().show);
    });
    steps.click(700, 300).wait(2).then([] {  // silent: not a target
        EXPECT_EQ(player::wrong_uses, 0);
        EXPECT_FALSE(band().show);
    });
    steps.click(500, 300).wait(2).then([] {
        EXPECT_EQ(player::wrong_uses, 1);
        EXPECT_TRUE(band().show);
        // The key is "wrong" and a digit from 1 to 5, say "wrong3" with its 6 characters. Which of
        // the five comes up is left open, and the size is tested before index 5 is read.
        EXPECT_TRUE(band_key().size() == 6 && band_key().starts_with("wrong") &&
                    band_key()[5] >= '1' && band_key()[5] <= '5')
            << band_key();
        EXPECT_EQ(state_of("q_it0"), "select");
        clear_band();
    });
    steps.click(300, 300).wait(2).then([] {  // no comment key, still a target
        // The count runs on from the lamp while the same item stays in hand: 1 + 1 = 2.
        EXPECT_EQ(player::wrong_uses, 2);
        EXPECT_TRUE(band_key().starts_with("wrong"));
        clear_band();
    });
    // A right click over empty space puts the held item back into the bar, and the count of wrong
    // uses starts again from 0.
    steps.click(500, 500, true).wait(2).then([] {
        EXPECT_EQ(state_of("q_it0"), "inv");
        EXPECT_EQ(player::wrong_uses, 0);  // nothing held any more
    });
    steps.click(700, 300).wait(2).then([] { EXPECT_FALSE(band().show); });
    // With an empty hand the caption is the object's comment key, scene name and object name
    // joined by "_", even though no text was added for it.
    steps.click(300, 300).wait(2).then([] { EXPECT_EQ(band_key(), "scene1_q_unknown"); });
    scene.play(steps);
}

// The hatch of the third scene is round for the pointer, but a held item is used on the
// whole rectangle of its picture.
TEST(QuestClicks, AHeldItemTargetsTheRectangleOfARoundObject) {
    QuestScene scene("scene3", 3, {{"q_it0", 0, 0, "inv", 30}, {"q_luk", 500, 300, "static", 100}});
    Steps steps;
    // The point is 40 right of and 40 below the object's centre, about 56.6 away, while the radius
    // is about 44.4, so the empty hand finds nothing. The 100-pixel picture reaches 50 each way,
    // which puts the same point inside its rectangle.
    steps.move(540, 340).wait(2).then([] { EXPECT_FALSE(core::pointer_hint); });
    steps.click(slot_x(0), bar_y).wait(2).then([] { ASSERT_EQ(state_of("q_it0"), "select"); });
    // The corner lies outside the circle of radius 200 / 4.5.
    steps.click(540, 340).wait(2).then([] {
        EXPECT_EQ(player::wrong_uses, 1);
        EXPECT_TRUE(band_key().starts_with("wrong")) << band_key();
    });
    scene.play(steps);
}

// Picking an item up or taking one from the bar starts no action of its own, so the same
// click reaches what lies behind.
TEST(QuestClicks, TakingAnItemLeavesTheClickToWhatLiesBehind) {
    // q_it0 lies exactly on q_lamp, and q_board, 60 wide around 200, 700, lies behind slot 0 at
    // 200, 702. Both clicks therefore meet an item in front and an object behind it.
    QuestScene scene("scene1", 1,
                     {{"q_it0", 500, 300, "item", 30},
                      {"q_it1", 0, 0, "inv", 30},
                      {"q_lamp", 500, 300, "static"},
                      {"q_board", 200, 700, "static", 60}});
    Steps steps;
    steps.then([] { resources::loc_strings.Add("scene1_q_lamp", "A lamp"); });
    steps.click(500, 300).wait(2).then([] {
        EXPECT_EQ(state_of("q_it0"), "inv");
        EXPECT_EQ(band_key(), "scene1_q_lamp");
        EXPECT_TRUE(level::level.quest_objs[quest_index("q_lamp")].visited);
        clear_band();
    });
    // q_it1 was in the bar from the start and keeps slot 0, so this click takes it and not the
    // item just picked up.
    steps.wait(100).click(slot_x(0), bar_y).wait(2).then([] {
        EXPECT_EQ(state_of("q_it1"), "select");
        EXPECT_TRUE(level::level.quest_objs[quest_index("q_board")].visited);
        EXPECT_FALSE(band().show);  // a held item starts no comment
    });
    scene.play(steps);
}

TEST(QuestClicks, CommentsCycleThroughTheVariantsThatExist) {
    QuestScene scene("scene1", 1, {{"q_lamp", 500, 300, "static"}, {"q_bell", 700, 300, "static"}});
    Steps steps;
    steps.then([] {
        resources::loc_strings.Add("scene1_q_lamp", "A lamp");
        resources::loc_strings.Add("scene1_q_lamp#1", "Still a lamp");
        resources::loc_strings.Add("scene1_q_bell", "A bell");
        resources::loc_strings.Add("scene1_q_bell#1", "Still a bell");
        resources::loc_strings.Add("scene1_q_bell#2", "Always a bell");
    });
    // The steps fill these vectors only while play runs, so they are compared after it. Four
    // clicks are enough to see both cycles wrap: two variants start over at the third click, three
    // at the fourth.
    std::vector<std::string> lamp, bell;
    for (int i = 0; i < 4; ++i) {
        steps.click(500, 300).wait(2).then([&] { lamp.push_back(band_key()); });
    }
    for (int i = 0; i < 4; ++i) {
        steps.click(700, 300).wait(2).then([&] { bell.push_back(band_key()); });
    }
    scene.play(steps);
    EXPECT_EQ(lamp, (std::vector<std::string>{"scene1_q_lamp", "scene1_q_lamp#1", "scene1_q_lamp",
                                              "scene1_q_lamp#1"}));
    EXPECT_EQ(bell, (std::vector<std::string>{"scene1_q_bell", "scene1_q_bell#1", "scene1_q_bell#2",
                                              "scene1_q_bell"}));
}

TEST(QuestClicks, OnTheTrailOnlyCloseUpSpotsReact) {
    QuestScene scene("scene1", 1,
                     {{"q_it0", 60, 100, "item", 30},
                      {"q_it1", 0, 0, "inv", 30},
                      {"q_lamp", 500, 300, "static"},
                      {"q_chest", 800, 350, "star"}});
    Steps steps;
    steps.then([] { level::level.mode = "trail"; }).wait(2);
    // In the other tests such clicks pick up an item, take one from the bar and bring up a
    // comment; on the trail none of them has an effect.
    steps.click(60, 100).wait(2).click(slot_x(0), bar_y).wait(2).click(500, 300).wait(2);
    steps.then([] {
        EXPECT_EQ(state_of("q_it0"), "item");
        EXPECT_EQ(state_of("q_it1"), "inv");
        EXPECT_FALSE(band().show);
        EXPECT_FALSE(gui::element_named("wnd_ho").show);
    });
    steps.click(790, 350).wait(2).then([] { EXPECT_TRUE(gui::element_named("wnd_ho").show); });
    scene.play(steps);
}

TEST(QuestClicks, AFullBagLeavesTheItemInTheScene) {
    std::vector<Object> objects;
    // These 21 items fill the bag, so neither the pick-up nor the reward below finds room as a
    // 22nd.
    for (int i = 0; i < 21; ++i)
        objects.push_back({"q_in" + std::to_string(i), 0, 0, "inv", 20});
    objects.push_back({"q_extra", 500, 300, "item"});
    objects.push_back({"q_reward", 700, 300, "new"});
    QuestScene scene("scene1", 1, objects);
    Steps steps;
    steps.click(500, 300).wait(2).then([] {
        EXPECT_EQ(state_of("q_extra"), "item");
        EXPECT_EQ(band_key(), "bag_full");
        // Cleared so that the second "bag_full" can only come from the reward.
        clear_band();
    });
    // The reward jumps after 1.8 seconds and, finding no room, stays to be picked up later.
    steps.wait(110).then([] {
        EXPECT_EQ(state_of("q_reward"), "item");
        EXPECT_EQ(band_key(), "bag_full");
        int in_bag = 0;
        for (int i = 0; i < level::level.quest_count; ++i) {
            if (level::level.quest_objs[i].state == "inv") ++in_bag;
        }
        EXPECT_EQ(in_bag, 21);
    });
    scene.play(steps);
}

}  // namespace
