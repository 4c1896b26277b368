// Every chapter with content played from the diary to the diary by its walkthrough, as a
// new player would: the profile then has the next chapter, nothing the game asked for was
// missing, and the data checker asks for every text key the chapter looked up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string>

#include "checker_fixture.h"
#include "core/frame_state.h"
#include "core/screen_sequence.h"
#include "gui/element_list.h"
#include "harness/headless_game.h"
#include "level/level.h"
#include "menu_fixture.h"
#include "player/profile.h"
#include "player/profile_name.h"
#include "resources/loc_tables.h"
#include "resources/missing_assets.h"
#include "scene_fixture.h"
#include "scene_view.h"
#include "start_profile.h"
#include "walk_fixture.h"
#include "walk_steps.h"
#include "walkthrough.h"

namespace {

struct Chapter {
    const char* name;
    const char* walkthrough;  // under tests/walkthroughs/
    int chapter;       // played from the profile of a player who has just finished the one before
    bool skip_puzzle;  // the puzzle skipped through its charged button instead of solved
};

void PrintTo(const Chapter& c, std::ostream* out) {
    *out << c.name;
}

std::vector<play::WalkStep> steps_of(const Chapter& c) {
    std::vector<play::WalkStep> steps = walk_fixture::steps_of(
        std::string(QUILLMOOR_SOURCE_DIR) + "/tests/walkthroughs/" + c.walkthrough);
    if (c.skip_puzzle) {
        for (play::WalkStep& step : steps) {
            if (step.kind == play::WalkStep::solve) step.kind = play::WalkStep::skip;
        }
    }
    return steps;
}

constexpr int last_chapter = 12;

class Walkthrough : public testing::TestWithParam<Chapter> {};

TEST_P(Walkthrough, PlaysTheChapterFromTheDiaryToTheDiary) {
    const Chapter& c = GetParam();
    const std::vector<play::WalkStep> steps = steps_of(c);
    ASSERT_TRUE(std::any_of(steps.begin(), steps.end(), [&](const play::WalkStep& step) {
        return step.kind == (c.skip_puzzle ? play::WalkStep::skip : play::WalkStep::solve);
    }));
    std::set<std::string> strings_looked_up, names_looked_up;
    resources::loc_strings.RecordLookups(&strings_looked_up);
    resources::loc_inventory.RecordLookups(&names_looked_up);
    harness::HeadlessGame game;
    walk_fixture::play_walk(game, steps, c.chapter);
    const std::vector<std::string> profile =
        menu_fixture::lines_of(game.user_folder() + "Players/Walker.cfg");
    ASSERT_FALSE(profile.empty());
    if (c.chapter == last_chapter) {
        // The last chapter reaches no further; it ends on the main menu after the ending.
        EXPECT_EQ(profile[0], std::to_string(last_chapter));
        EXPECT_TRUE(play::on_main_menu()) << play::mode_and_windows();
    } else {
        EXPECT_EQ(profile[0], std::to_string(c.chapter + 1));
    }
    for (const auto& [kind, name] : resources::missing_assets())
        ADD_FAILURE() << "missing " << kind << " " << name;
    // The data checker asks the data for every key the chapter looked up (the walker shows no
    // tooltip of the bar, so its names are looked up only when a step lingers on one).
    std::set<std::string> checked;
    for (const std::string& line :
         fixture::required_lines(std::string(QUILLMOOR_BUILD_DIR) + "/data/"))
        checked.insert(line);
    for (const std::string& key : strings_looked_up)
        EXPECT_TRUE(checked.count("key " + key)) << "the checker does not ask for " << key;
    for (const std::string& key : names_looked_up)
        EXPECT_TRUE(checked.count("item " + key)) << "the checker does not ask for " << key;
    EXPECT_FALSE(strings_looked_up.empty());
    if (c.chapter == 1) {
        EXPECT_EQ(scene_fixture::looping_plays_of("storm"), 1) << "the storm ends chapter 1";
    }
}

TEST(WalkthroughFormat, ReadsEveryStepByItsWordsAndNamesTheLineThatIsNone) {
    const play::WalkParse walk = play::parse_walkthrough(
        "# a comment\r\n"
        "ok\n"
        "  take q_bucket\n"
        "use q_bucket on q_water\n"
        "\n"
        "open the close-up q_ext and find all\n"
        "solve the puzzle\nskip the puzzle\ncontinue\nfind all search objects\n"
        "sweep the trail\nwatch the ending\nstart the next chapter\n");
    ASSERT_EQ(walk.error, "");
    using K = play::WalkStep;
    const K::Kind kinds[] = {K::ok,   K::take,     K::use,   K::closeup, K::solve,  K::skip,
                             K::next, K::find_all, K::sweep, K::ending,  K::chapter};
    ASSERT_EQ(walk.steps.size(), std::size(kinds));
    for (size_t i = 0; i < walk.steps.size(); ++i)
        EXPECT_EQ(walk.steps[i].kind, kinds[i]) << walk.steps[i].text;
    EXPECT_EQ(walk.steps[1].object, "q_bucket");
    EXPECT_EQ(walk.steps[1].line, 3);
    EXPECT_EQ(walk.steps[2].object, "q_bucket");
    EXPECT_EQ(walk.steps[2].target, "q_water");
    EXPECT_EQ(walk.steps[3].object, "q_ext");

    for (const char* wrong : {"take", "use q_bucket q_water", "click 300 200", "ok ok"}) {
        const play::WalkParse bad = play::parse_walkthrough(std::string("ok\n") + wrong + "\n");
        EXPECT_EQ(bad.error, std::string("line 2: not a step: ") + wrong);
    }
}

// A dialogue is one step, however many lines it has.
TEST(WalkthroughFormat, ReadsTheDialogueStepByItsOneWord) {
    const play::WalkParse walk = play::parse_walkthrough("dialogue\ndialogue ok\n");
    ASSERT_EQ(walk.steps.size(), 1u);
    EXPECT_EQ(walk.steps[0].kind, play::WalkStep::dialogue);
    EXPECT_EQ(walk.error, "line 2: not a step: dialogue ok");
}

// A later chapter's walk starts on the menu of a player who has reached it, as the game
// would have left that player: no name to type, the notes of the first chapter seen.
TEST(Walkthrough, StartsALaterChapterFromAProfileThatHasReachedIt) {
    harness::HeadlessGame game;
    ASSERT_TRUE(play::write_start_profile(game.app_data_dir(), "Walker", 3));
    bool name_asked = false;
    game.run([&](long frame) {
        // The windows are built at the loading stage, before the menu.
        if (core::screen_state != core::state_menu) return frame < 3000;
        name_asked = name_asked || gui::element_named("wnd_player").show;
        return gui::element_named("wnd_menu").opacity < 255 && frame < 3000;
    });
    EXPECT_FALSE(name_asked);
    EXPECT_EQ(player::profile_name, "Walker");
    EXPECT_EQ(player::reached_chapter, 3);
    EXPECT_TRUE(player::hint4_shown) << "the second chapter's note was seen";
    EXPECT_FALSE(player::hint1_shown) << "an idle player's note is not taken for granted";
}

// A name the level lacks stops the walk at its step, before anything is clicked.
// A damaged level file or close-up list may put a thing far beyond any screen, or at no
// number at all: the walker then aims far off, in the same direction.
TEST(SceneView, PlacesFarOffOrNotANumberGiveClickablePixels) {
    level::tscene_obj spot;
    spot.x = 1e38f;
    spot.y = -1e38f;
    const play::Point point = play::spot_point(spot);
    EXPECT_GT(point.x, 1024);
    EXPECT_LT(point.y, 0);
    EXPECT_EQ(play::pixel(std::nanf("")), 0);
    EXPECT_EQ(play::pixel(511.5f), 512);
    EXPECT_EQ(play::pixel(-2.5f), -3);
}

TEST(Walkthrough, AStepNamingAnObjectTheSceneLacksFailsAtOnceWithItsName) {
    harness::HeadlessGame game;
    game.options().frame_ms = 100;
    const play::WalkParse walk = play::parse_walkthrough("ok\ntake q_unicorn\ntake q_bucket\n");
    play::Walker walker(walk.steps, {});
    long confirmed_at = -1, stopped_at = -1;
    game.run([&](long frame) {
        // The frame after the start message was confirmed, the step that names no object.
        const bool in_scene = core::screen_state == core::state_game;
        if (in_scene && confirmed_at == -1 && gui::element_named("wnd_mes").show) confirmed_at = -2;
        if (confirmed_at == -2 && !gui::element_named("wnd_mes").show) confirmed_at = frame;
        if (walker.feed(frame)) return frame < 2000;
        stopped_at = frame;
        return false;
    });
    ASSERT_EQ(walker.failures().size(), 1u);
    EXPECT_NE(walker.failures()[0].find("line 2 \"take q_unicorn\": the scene has no object "
                                        "q_unicorn"),
              std::string::npos)
        << walker.failures()[0];
    EXPECT_LE(stopped_at - confirmed_at, 2) << "no waiting for it to turn up";
    for (int i = 0; i < level::level.quest_count; ++i) {
        const level::tscene_obj& object = level::level.quest_objs[static_cast<size_t>(i)];
        if (object.name == "q_bucket") {
            EXPECT_EQ(object.state, "item") << "nothing was clicked";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Chapters, Walkthrough,
                         testing::Values(Chapter{"Chapter1Solved", "chapter1.txt", 1, false},
                                         Chapter{"Chapter1Skipped", "chapter1.txt", 1, true},
                                         Chapter{"Chapter2Solved", "chapter2.txt", 2, false},
                                         Chapter{"Chapter2Skipped", "chapter2.txt", 2, true},
                                         Chapter{"Chapter3Solved", "chapter3.txt", 3, false},
                                         Chapter{"Chapter3Skipped", "chapter3.txt", 3, true},
                                         Chapter{"Chapter4Solved", "chapter4.txt", 4, false},
                                         Chapter{"Chapter4Skipped", "chapter4.txt", 4, true},
                                         Chapter{"Chapter5Solved", "chapter5.txt", 5, false},
                                         Chapter{"Chapter5Skipped", "chapter5.txt", 5, true},
                                         Chapter{"Chapter6Solved", "chapter6.txt", 6, false},
                                         Chapter{"Chapter6Skipped", "chapter6.txt", 6, true},
                                         Chapter{"Chapter7Solved", "chapter7.txt", 7, false},
                                         Chapter{"Chapter7Skipped", "chapter7.txt", 7, true},
                                         Chapter{"Chapter8Solved", "chapter8.txt", 8, false},
                                         Chapter{"Chapter8Skipped", "chapter8.txt", 8, true},
                                         Chapter{"Chapter9Solved", "chapter9.txt", 9, false},
                                         Chapter{"Chapter9Skipped", "chapter9.txt", 9, true},
                                         Chapter{"Chapter10Solved", "chapter10.txt", 10, false},
                                         Chapter{"Chapter10Skipped", "chapter10.txt", 10, true},
                                         Chapter{"Chapter11Solved", "chapter11.txt", 11, false},
                                         Chapter{"Chapter11Skipped", "chapter11.txt", 11, true},
                                         Chapter{"Chapter12Solved", "chapter12.txt", 12, false},
                                         Chapter{"Chapter12Skipped", "chapter12.txt", 12, true}),
                         [](const testing::TestParamInfo<Chapter>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
