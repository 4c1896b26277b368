// The scene-wide search: the list of at most eight names, one click finding overlapping
// objects, the single caption of two scenes, and the trail after the last flight.
#include <gtest/gtest.h>

#include "core/paths.h"
#include "gui/element_list.h"
#include "level/level.h"
#include "resources/loc_tables.h"
#include "search_fixture.h"

using level_fixture::FixtureGame;
using search_fixture::Placed;
using search_fixture::Scenario;

namespace {

level::tlevel& scene = level::level;

// Ten objects "s_0" to "s_9", 30 by 30; the first two lie on the same spot at (200, 200),
// the others in a row at y = 400.
void ten_objects(const FixtureGame& game, const std::string& scene_name) {
    std::vector<Placed> objects;
    for (int i = 0; i < 10; ++i) {
        const std::string name = "s_" + std::to_string(i);
        // From the third object on, the place in the row follows the index: object 2 is at x = 260
        // and object 9 at x = 820.
        const float x = i < 2 ? 200.0f : 100.0f + 80 * i;
        objects.push_back({name, x, i < 2 ? 200.0f : 400.0f});
        search_fixture::write_picture(game, scene_name, name, 30, 30, 0xFFC0A020);
    }
    search_fixture::write_level(game, scene_name, objects, {{"q_door", 700, 300, "open"}});
}

std::string click_object(int i) {
    // Repeats the placing in ten_objects, so the two have to change together. The wait gives the
    // click time to take effect but is too short for the object's flight to end.
    const int x = i < 2 ? 200 : 100 + 80 * i;
    const int y = i < 2 ? 200 : 400;
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 500ms\n";
}

// One digit per object in index order, so "0011111111" means that the first two are off the list
// and the other eight on it.
std::string listed() {
    std::string out;
    for (int i = 0; i < scene.search_count; ++i)
        out += scene.search_objs[i].listed ? '1' : '0';
    return out;
}

void play_search(FixtureGame& game, int chapter, Scenario& scenario) {
    search_fixture::play_chapter(game, chapter, [&](long frame) {
        // The mode is set before the scenario is fed, because the first script starts in this same
        // callback.
        if (frame == 0) scene.mode = "ispy";
        return scenario.feed(frame);
    });
}

TEST(Search, ListsEightNamesFindsOverlapsAtOnceAndStartsTheTrailAfterTheLastFlight) {
    FixtureGame game;
    ten_objects(game, "scene1");
    const float h = static_cast<float>(core::screen_height);
    Scenario scenario;
    scenario.then("wait 1s\n" + click_object(9), [&] {
        EXPECT_EQ(listed(), "1111111100");
        EXPECT_EQ(scene.search_objs[9].state, "item") << "not listed, so not clickable";
        // Four columns of two rows.
        const float expected[4][2] = {{205, h - 81}, {205, h - 56}, {333, h - 81}, {333, h - 56}};
        // The names fill a column downwards before the next begins: objects 0 and 1 share x = 205,
        // objects 2 and 3 share x = 333, with the rows 25 apart.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(scene.search_objs[i].list_x, expected[i][0]) << i;
            EXPECT_EQ(scene.search_objs[i].list_y, expected[i][1]) << i;
        }
    });
    // Objects 0 and 1 lie on the same spot, so a single click must set both flying.
    scenario.then(click_object(0), [] {
        EXPECT_EQ(scene.search_objs[0].state, "wow");
        EXPECT_EQ(scene.search_objs[1].state, "wow");
    });
    scenario.then("wait 4s\n", [] {
        EXPECT_EQ(scene.search_objs[1].state, "found");
        // Two names have gone and objects 8 and 9 have moved up, which keeps the list at eight.
        // Object 9, refused at the start, can be clicked from now on.
        EXPECT_EQ(listed(), "0011111111");
        EXPECT_EQ(scene.search_progress_text(), "2/10");
    });
    std::string the_rest;
    for (int i = 2; i < 10; ++i)
        the_rest += click_object(i);
    // Object 9 was clicked last, just half a second before this check, so it is still flying and
    // must hold the search open.
    scenario.then(the_rest, [] {
        EXPECT_EQ(scene.search_objs[9].state, "wow");
        EXPECT_EQ(scene.mode, "ispy") << "the last object is still in flight";
    });
    scenario.then("wait 4s\n", [] {
        EXPECT_TRUE(scene.all_search_found());
        EXPECT_EQ(scene.mode, "trail");
        EXPECT_EQ(gui::element_named("text_mes").caption,
                  resources::loc_strings.Get("trail_start"));
    });
    play_search(game, 1, scenario);
}

TEST(Search, TheSingleCaptionScenesListEveryObjectAtOnce) {
    FixtureGame game;
    ten_objects(game, "scene3");
    Scenario scenario;
    scenario.then("wait 1s\n" + click_object(9), [] {
        EXPECT_EQ(listed(), "1111111111");
        // The same click on object 9 did nothing in the first scene, where its name was not yet
        // listed; here it counts straight away.
        EXPECT_EQ(scene.search_objs[9].state, "wow");
        EXPECT_EQ(scene.search_objs[9].list_x, 395);
    });
    play_search(game, 3, scenario);
}

}  // namespace
