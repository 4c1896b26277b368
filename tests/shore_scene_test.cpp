// The first scene on the game's own data, where a player meets it: the sea that fills the
// bucket wherever it shows.
#include <gtest/gtest.h>

#include "engine/headless.h"
#include "engine/input.h"
#include "level/level.h"
#include "scene_fixture.h"

namespace {

using scene_fixture::SceneGame;

// Scans only the first quest_count entries of the level. The pointer leads into the live level, so
// a later frame that looks the object up reads its current state; null means no object has that
// name.
const level::tscene_obj* quest_object(const std::string& name) {
    for (int i = 0; i < level::level.quest_count; ++i) {
        if (level::level.quest_objs[i].name == name) return &level::level.quest_objs[i];
    }
    return nullptr;
}

// Only presses the button; the release comes from the frame callback, at the start of the next
// frame.
void click_at(float x, float y) {
    engine::headless::mouse_move(static_cast<int>(x), static_cast<int>(y));
    engine::headless::mouse_press(engine::MOUSE_LEFT);
}

// One place where the sea shows, in whole pixels, with the name its test case carries.
struct SeaPoint {
    const char* where;
    int x, y;
};

// GoogleTest finds this by argument lookup and prints the name of the place instead of the raw
// bytes of the struct.
void PrintTo(const SeaPoint& point, std::ostream* out) {
    *out << point.where;
}

class Sea : public testing::TestWithParam<SeaPoint> {};

TEST_P(Sea, FillsTheBucketWhereverItShows) {
    const SeaPoint& point = GetParam();
    SceneGame game;
    bool filled = false;
    game.play([&](long frame) {
        // Runs before the steps below, so a press made in frame 2 is let go in frame 3 and the
        // next click is a new press.
        engine::headless::mouse_release(engine::MOUSE_LEFT);
        const level::tscene_obj* bucket = quest_object("q_bucket");
        if (frame == 2) {
            EXPECT_NE(quest_object("q_water"), nullptr);
            click_at(bucket->x, bucket->y);
        }
        // Two seconds for the flight into the bar.
        if (frame == 22) {
            EXPECT_EQ(bucket->state, "inv");
            // The bar may be scrolled, so the scroll offset is added to the object's x to hit it
            // where it is drawn.
            click_at(bucket->x + level::level.inv_scroll, bucket->y);
        }
        // Each click gets two frames to take effect before its result is read.
        if (frame == 24) {
            EXPECT_EQ(bucket->state, "select");
            click_at(static_cast<float>(point.x), static_cast<float>(point.y));
        }
        if (frame == 26) {
            const level::tscene_obj* wet = quest_object("q_wbucket");
            // A null result counts as not filled, so the object must both exist and be in the new
            // state.
            filled = wet && wet->state == "new";
            return false;
        }
        return true;
    });
    // Stays false as well when the game ends before frame 26.
    EXPECT_TRUE(filled);
}

INSTANTIATE_TEST_SUITE_P(OpenWater, Sea,
                         testing::Values(SeaPoint{"FarOut", 420, 235},
                                         SeaPoint{"UnderTheCliff", 590, 300},
                                         SeaPoint{"AtTheSurf", 450, 355}),
                         [](const testing::TestParamInfo<SeaPoint>& info) {
                             // Becomes part of the test's name, so each place needs a unique name
                             // of letters and digits, without spaces.
                             return info.param.where;
                         });

}  // namespace
