// Every chapter with content played from the diary to the diary by its walkthrough, as a
// new player would: the profile then has the next chapter, and nothing the game asked for
// was missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "harness/headless_game.h"
#include "menu_fixture.h"
#include "resources/missing_assets.h"
#include "scene_fixture.h"
#include "walkthrough.h"

namespace {

struct Chapter {
    const char* name;
    const char* walkthrough;  // under tests/walkthroughs/
    int next_chapter;
    bool skip_puzzle;  // the puzzle skipped through its charged button instead of solved
};

void PrintTo(const Chapter& c, std::ostream* out) {
    *out << c.name;
}

std::vector<play::WalkStep> steps_of(const Chapter& c) {
    const std::string path =
        std::string(QUILLMOOR_SOURCE_DIR) + "/tests/walkthroughs/" + c.walkthrough;
    play::WalkParse walk = play::parse_walkthrough(harness::read_file(path));
    EXPECT_EQ(walk.error, "") << path;
    if (c.skip_puzzle) {
        for (play::WalkStep& step : walk.steps) {
            if (step.kind == play::WalkStep::solve) step.kind = play::WalkStep::skip;
        }
    }
    return walk.steps;
}

class Walkthrough : public testing::TestWithParam<Chapter> {};

TEST_P(Walkthrough, PlaysTheChapterFromTheDiaryToTheDiary) {
    const Chapter& c = GetParam();
    const std::vector<play::WalkStep> steps = steps_of(c);
    ASSERT_TRUE(std::any_of(steps.begin(), steps.end(), [&](const play::WalkStep& step) {
        return step.kind == (c.skip_puzzle ? play::WalkStep::skip : play::WalkStep::solve);
    }));
    harness::HeadlessGame game;
    // A tenth of a second a frame, the longest step the game takes at once.
    game.options().frame_ms = 100;
    play::Walker walker(steps, {.profile = "Walker"});
    game.run([&](long frame) { return frame < 20000 && walker.feed(frame); });

    for (const std::string& failure : walker.failures())
        ADD_FAILURE() << failure;
    EXPECT_TRUE(walker.finished());
    const std::vector<std::string> profile =
        menu_fixture::lines_of(game.user_folder() + "Players/Walker.cfg");
    ASSERT_FALSE(profile.empty());
    EXPECT_EQ(profile[0], std::to_string(c.next_chapter));
    for (const auto& [kind, name] : resources::missing_assets())
        ADD_FAILURE() << "missing " << kind << " " << name;
    if (c.next_chapter == 2) {
        EXPECT_EQ(scene_fixture::looping_plays_of("storm"), 1) << "the storm ends chapter 1";
    }
}

INSTANTIATE_TEST_SUITE_P(Chapters, Walkthrough,
                         testing::Values(Chapter{"Chapter1Solved", "chapter1.txt", 2, false},
                                         Chapter{"Chapter1Skipped", "chapter1.txt", 2, true}),
                         [](const testing::TestParamInfo<Chapter>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
