// The whole game in one run: a new player plays every chapter in order through its
// walkthrough, in one profile, from the first start to the credits and back to the main
// menu. Chapters are played from the first for as long as each has a walkthrough.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harness/headless_game.h"
#include "menu_fixture.h"
#include "resources/missing_assets.h"
#include "walk_fixture.h"
#include "walk_steps.h"
#include "walkthrough.h"

namespace {

using walk_fixture::play_walk;
using walk_fixture::steps_of;
using walk_fixture::walkthrough_of;

constexpr int chapter_count = 12;
// Each chapter's own test gives it 30000 frames.
constexpr long frames_per_chapter = 30000;

// The chapters from the first that have a walkthrough, one after the other.
int chapters_with_walkthroughs() {
    int last = 0;
    while (last < chapter_count && std::filesystem::is_regular_file(walkthrough_of(last + 1)))
        ++last;
    return last;
}

// Every chapter's steps, each after the next, with the start of the next chapter from the
// diary between them.
std::vector<play::WalkStep> whole_game(int chapters) {
    std::vector<play::WalkStep> steps;
    for (int chapter = 1; chapter <= chapters; ++chapter) {
        if (chapter > 1) {
            play::WalkStep next{};
            next.kind = play::WalkStep::chapter;
            next.text = "start chapter " + std::to_string(chapter);
            steps.push_back(next);
        }
        const std::vector<play::WalkStep> walk = steps_of(walkthrough_of(chapter));
        steps.insert(steps.end(), walk.begin(), walk.end());
    }
    return steps;
}

TEST(WholeGame, ANewPlayerPlaysEveryChapterInOrderToTheCreditsAndTheMainMenu) {
    const int chapters = chapters_with_walkthroughs();
    ASSERT_GE(chapters, 1);
    std::printf("playing chapters 1 to %d\n", chapters);
    harness::HeadlessGame game;
    const long frames = play_walk(game, whole_game(chapters), 1, frames_per_chapter * chapters);
    std::printf("%ld frames\n", frames);

    for (const auto& [kind, name] : resources::missing_assets())
        ADD_FAILURE() << "missing " << kind << " " << name;
    const std::vector<std::string> profile =
        menu_fixture::lines_of(game.user_folder() + "Players/Walker.cfg");
    ASSERT_FALSE(profile.empty());
    if (chapters == chapter_count) {
        EXPECT_EQ(profile[0], std::to_string(chapter_count)) << "every chapter reached";
        EXPECT_TRUE(play::on_main_menu()) << play::mode_and_windows();
    } else {
        EXPECT_EQ(profile[0], std::to_string(chapters + 1));
    }
}

}  // namespace
