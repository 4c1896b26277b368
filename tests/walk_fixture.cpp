/*
 * Finds a chapter's walkthrough, parses it into steps and feeds them to a walker inside a headless
 * game. Parse errors, walk failures and an unfinished walk all become test failures here, so
 * callers need not check for them.
 */
#include "walk_fixture.h"

#include <gtest/gtest.h>

#include "engine/headless.h"
#include "start_profile.h"

namespace walk_fixture {

std::string walkthrough_of(int chapter) {
    return std::string(QUILLMOOR_SOURCE_DIR) + "/tests/walkthroughs/chapter" +
           std::to_string(chapter) + ".txt";
}

std::vector<play::WalkStep> steps_of(const std::string& path) {
    play::WalkParse walk = play::parse_walkthrough(harness::read_file(path));
    EXPECT_EQ(walk.error, "") << path;
    return walk.steps;
}

long play_walk(harness::HeadlessGame& game, const std::vector<play::WalkStep>& steps, int chapter,
               long frame_limit) {
    // Written before the game runs, under the same name the walker is given.
    if (!play::write_start_profile(game.app_data_dir(), "Walker", chapter)) {
        ADD_FAILURE() << "the starting profile of chapter " << chapter << " was not written";
        return -1;
    }
    play::Walker walker(steps, {.profile = "Walker"});
    long frames = 0;
    game.run([&](long frame) {
        frames = frame;
        if (frame == 0) engine::headless::set_rasterising(false);
        // At the limit the walker is no longer fed, so a stuck walk ends unfinished and fails
        // below.
        return frame < frame_limit && walker.feed(frame);
    });
    for (const std::string& failure : walker.failures())
        ADD_FAILURE() << failure;
    EXPECT_TRUE(walker.finished());
    return frames;
}

}  // namespace walk_fixture
