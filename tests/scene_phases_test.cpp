// One scene through its hidden-object phases, as a player meets them: a close-up found entry
// by entry with a quick-click lock on the way, its reward, the scene-wide search, the trail
// swept with the lamp, and the diary with the next chapter reached.
#include <gtest/gtest.h>

#include "core/click_penalty.h"
#include "core/frame_state.h"
#include "core/scene_still.h"
#include "core/screen_sequence.h"
#include "engine/headless.h"
#include "gui/element_list.h"
#include "level/level.h"
#include "player/profile.h"
#include "search_fixture.h"

using level_fixture::FixtureGame;
using search_fixture::Placed;
using search_fixture::Scenario;

namespace {

level::tlevel& scene = level::level;

// A path from (100, 300) to (899, 300).
std::vector<std::uint32_t> straight_path(int w, int h) {
    std::vector<std::uint32_t> pixels(static_cast<size_t>(w * h), 0);
    for (int y = 300; y < 301; ++y) {
        for (int x = 100; x < 900; ++x)
            pixels[static_cast<size_t>(y * w + x)] = 0xFFFF0000;
    }
    return pixels;
}

void write_scene(const FixtureGame& game) {
    search_fixture::write_level(game, "scene2",
                                {{"s_0", 200, 450}, {"s_1", 500, 450}, {"s_2", 800, 450}},
                                {{"q_chest", 800, 350, "star"}, {"q_bell", 400, 300, "static"}});
    for (const char* name : {"s_0", "s_1", "s_2"}) {
        search_fixture::write_picture(game, "scene2", name, 40, 40, 0xFFC0A020);
    }
    std::vector<Placed> entries;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "ho_" + std::to_string(i);
        entries.push_back({name, 40.0f + 80 * i, 100});
        search_fixture::write_picture(game, "scene2", name, 20, 20, 0xFF20C040);
    }
    entries.push_back({"ho_room", 0, 0});
    search_fixture::write_picture(game, "scene2", "ho_room", 800, 600, 0xFF403020);
    search_fixture::write_closeup_list(game, "q_chest", entries);
    search_fixture::write_picture(game, "scene2", "trail", 1024, 400, straight_path(1024, 400));
}

// Entry i of the close-up, whose area starts at (112, 84).
std::string click_entry(int i) {
    return "click " + std::to_string(162 + 80 * i) + " 194\n";
}

std::string sweep_the_path() {
    std::string script;
    for (int x = 140; x <= 940; x += 20)
        script += "move " + std::to_string(x) + " 350\nwait 60ms\n";
    return script;
}

TEST(ScenePhases, FromACloseUpThroughTheSearchAndTheTrailToTheDiary) {
    FixtureGame game;
    game.reached_chapter = 2;
    write_scene(game);
    const std::string miss = "click 600 560\nwait 100ms\n";
    Scenario scenario;
    scenario.then("wait 2s\n" + click_entry(0) + "wait 100ms\n" + miss + miss, [] {
        EXPECT_TRUE(core::click_lock);
        EXPECT_EQ(scene.ho_items[0].kind, "wow");
    });
    // The first lock's note goes with a click once the lock is over.
    scenario.then("wait 3200ms\nclick 600 560\nwait 1500ms\n" + click_entry(1) + "wait 500ms\n" +
                      click_entry(2) + "wait 4s\n",
                  [] {
                      EXPECT_EQ(scene.quest_objs[0].state, "new");
                      EXPECT_TRUE(gui::element_named("wnd_fclue").show);
                  });
    scenario.then("click 512 476\nwait 1500ms\n", [] {
        EXPECT_FALSE(core::scene_frozen);
        EXPECT_TRUE(gui::element_named("wnd_game").show);
        // The scene's puzzle would hand over to the search here.
        scene.mode = "ispy";
    });
    scenario.then(
        "click 200 450\nwait 500ms\nclick 500 450\nwait 500ms\nclick 800 450\n"
        "wait 4s\n",
        [] {
            EXPECT_TRUE(scene.all_search_found());
            EXPECT_EQ(scene.mode, "trail");
            EXPECT_TRUE(gui::element_named("wnd_mes").show);
        });
    scenario.then("click 512 525\nwait 1500ms\n" + sweep_the_path() + "wait 200ms\n", [] {
        EXPECT_EQ(scene.trail_count, 800);
        for (const level::tpointv& point : scene.trail_points)
            ASSERT_TRUE(point.lit);
        engine::headless::set_frame_ms(100);
    });
    scenario.then("wait 6s\n", [] {
        EXPECT_EQ(core::screen_state, core::state_menu);
        EXPECT_TRUE(gui::element_named("wnd_level").show);
        EXPECT_EQ(player::reached_chapter, 3);
    });
    search_fixture::play_chapter(game, 2, [&](long frame) {
        if (frame == 0) search_fixture::open_spot_closeup(0);
        return scenario.feed(frame);
    });
}

}  // namespace
