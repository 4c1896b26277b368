// The guiding trail: lit by the lamp, ended past 99 in a hundred points, and the way on from
// the end of a scene: the diary with the next chapter reached, or the last scene's ending.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/frame_state.h"
#include "core/screen_sequence.h"
#include "engine/headless.h"
#include "gui/element_list.h"
#include "level/level.h"
#include "level/level_hooks.h"
#include "level/trail.h"
#include "player/profile.h"
#include "search_fixture.h"

using level_fixture::FixtureGame;
using search_fixture::Scenario;

namespace {

level::tlevel& scene = level::level;

// The path is every red pixel; the rest of the picture is left clear.
std::vector<std::uint32_t> path_picture(int w, int h, int x0, int y0, int side) {
    std::vector<std::uint32_t> pixels(static_cast<size_t>(w * h), 0);
    for (int y = y0; y < y0 + side; ++y) {
        for (int x = x0; x < x0 + side; ++x)
            pixels[static_cast<size_t>(y * w + x)] = 0xFFFF0000;
    }
    return pixels;
}

int lit_points() {
    return static_cast<int>(std::count_if(scene.trail_points.begin(), scene.trail_points.end(),
                                          [](const level::tpointv& point) { return point.lit; }));
}

void light_first(int count) {
    for (int i = 0; i < count; ++i)
        scene.trail_points[static_cast<size_t>(i)].lit = true;
}

void play_trail(FixtureGame& game, int chapter, Scenario& scenario) {
    search_fixture::play_chapter(game, chapter, [&](long frame) {
        if (frame == 0) scene.mode = "trail";
        return scenario.feed(frame);
    });
}

TEST(Trail, EndsOnceMoreThan99InAHundredPointsAreLit) {
    FixtureGame game;
    // A thousand points along the top edge, far from the lamp.
    search_fixture::write_picture(game, "scene2", "trail", 1000, 1, 0xFFFF0000);
    Scenario scenario;
    scenario.then("move 500 600\nwait 200ms\n", [] {
        ASSERT_EQ(scene.trail_count, 1000);
        EXPECT_EQ(lit_points(), 0);
        light_first(990);
    });
    scenario.then("wait 200ms\n", [] {
        EXPECT_EQ(level::trail.percent, 99);
        EXPECT_EQ(lit_points(), 990);
        EXPECT_FALSE(level::trail.ending);
        light_first(991);
    });
    scenario.then("wait 100ms\n", [] {
        EXPECT_EQ(lit_points(), 1000);
        EXPECT_TRUE(level::trail.ending);
        EXPECT_FALSE(gui::element_named("wnd_game").show);
    });
    play_trail(game, 2, scenario);
}

// The scene's picture "trail": a little red square, a picture without a red byte, or none.
enum class Path { drawn, unmarked, missing };

struct EndCase {
    const char* name;
    int chapter;
    int reached;
    Path path;
    // What the end gives.
    int reached_after;
    bool diary;
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

class TrailEnd : public testing::TestWithParam<EndCase> {};

TEST_P(TrailEnd, GoesOnFromTheLitTrail) {
    const EndCase& c = GetParam();
    const std::string scene_name =
        c.chapter == 12 ? "scene10" : "scene" + std::to_string(c.chapter);
    FixtureGame game;
    game.reached_chapter = c.reached;
    if (c.path == Path::drawn) {
        search_fixture::write_picture(game, scene_name, "trail", 320, 320,
                                      path_picture(320, 320, 300, 300, 10));
    } else if (c.path == Path::unmarked) {
        search_fixture::write_picture(game, scene_name, "trail", 320, 320, 0xFF00FFFF);
    } else {
        search_fixture::remove_picture(game, scene_name, "trail");
    }
    search_fixture::write_level(game, "scene10", {}, {{"q_nolazer", 600, 400, "static"}});
    Scenario scenario;
    // The lamp's light falls 40 left of and 50 above the pointer, right on the little square.
    scenario.then("move 350 360\nwait 300ms\n", [&] {
        EXPECT_EQ(scene.trail_count, c.path == Path::drawn ? 100 : 0);
        EXPECT_EQ(lit_points(), scene.trail_count);
        EXPECT_TRUE(level::trail.ending);
        // The five seconds of the flash need no fine frames.
        engine::headless::set_frame_ms(100);
        // The first chapter's storm is left out: the ending goes straight on.
        if (c.chapter == 1) level::hooks.storm_frame = nullptr;
    });
    scenario.then("wait 5500ms\n", [&] {
        EXPECT_EQ(player::reached_chapter, c.reached_after);
        EXPECT_EQ(core::screen_state, c.diary ? core::state_menu : core::state_game);
        EXPECT_EQ(gui::element_named("wnd_level").show, c.diary);
        if (!c.diary) {
            EXPECT_EQ(scene.mode, "quest");
            EXPECT_EQ(scene.quest_objs[0].name, "q_lazer");
            EXPECT_TRUE(gui::element_named("wnd_game").show);
        }
        if (c.path != Path::drawn) {
            const std::string log = harness::read_file(game.save_folder() + "../../log.txt");
            EXPECT_NE(log.find("has no path in its picture \"trail\""), std::string::npos);
        }
    });
    play_trail(game, c.chapter, scenario);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrailEnd,
    testing::Values(EndCase{"NewestChapter", 2, 2, Path::drawn, 3, true},
                    EndCase{"EarlierChapter", 2, 5, Path::drawn, 5, true},
                    EndCase{"FirstChapterWithoutAStorm", 1, 1, Path::drawn, 2, true},
                    EndCase{"NoRedInThePicture", 2, 2, Path::unmarked, 3, true},
                    EndCase{"NoPicture", 2, 2, Path::missing, 3, true},
                    EndCase{"LastScene", 12, 12, Path::drawn, 12, false}),
    [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

// The first chapter's storm comes in from black whether the chapter is played for the first
// time or again.
class FirstChapterEnd : public testing::TestWithParam<int> {};

TEST_P(FirstChapterEnd, TheStormFadesInFromBlack) {
    FixtureGame game;
    game.reached_chapter = GetParam();
    search_fixture::write_picture(game, "scene1", "trail", 320, 320,
                                  path_picture(320, 320, 300, 300, 10));
    Scenario scenario;
    // The diary has faded in by the time a chapter is played.
    scenario.then("move 0 0\nwait 2\n", [] { core::menu_fade_alpha = 255; });
    scenario.then("move 350 360\nwait 300ms\n", [] {
        ASSERT_TRUE(level::trail.ending);
        EXPECT_EQ(core::menu_fade_alpha, 0);
        engine::headless::set_frame_ms(100);
    });
    // The flash takes 5.1 seconds; two frames of the storm follow.
    scenario.then("wait 5300ms\n", [] {
        EXPECT_GT(core::menu_fade_alpha, 0);
        EXPECT_LT(core::menu_fade_alpha, 255);
    });
    play_trail(game, 1, scenario);
}

INSTANTIATE_TEST_SUITE_P(FirstAndReplay, FirstChapterEnd, testing::Values(1, 4));

}  // namespace
