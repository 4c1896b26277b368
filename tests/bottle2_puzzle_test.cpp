// The flooded cellar's mixing flask: four measures poured in the recipe's order clear the
// mixture; a full flask of the wrong ones smokes, takes no fifth measure and is emptied by
// the tap.
#include <gtest/gtest.h>

#include "effects/particle_systems.h"
#include "level/level.h"
#include "puzzle_fixture.h"
#include "puzzles/bottle2_puzzle.h"
#include "scene_fixture.h"

namespace {

using puzzle_fixture::fade_frames;
using puzzle_fixture::Pointer;
using puzzle_fixture::window;
using puzzles::bottle2;
using scene_fixture::plays_of;
using scene_fixture::SceneGame;

void pour(Pointer& pointer, int bottle) {
    pointer.click(static_cast<int>(puzzles::bottle2_x(bottle)),
                  static_cast<int>(puzzles::bottle2_y(bottle)));
}

int smoke() {
    return effects::particle_systems[puzzles::bottle2_smoke_particles]->count;
}

TEST(Bottle2Puzzle, AWrongFullFlaskSmokesUntilTheTapEmptiesItAndTheRecipeInOrderClearsIt) {
    SceneGame game;
    Pointer pointer;
    int stage = 0;
    long mixed_at = -1;
    game.play([&](long frame) {
        const bool idle = pointer.step();
        if (frame == 1) puzzle_fixture::open_as_in("scene7", "q_bottle2");
        if (frame < 1 + fade_frames || !idle) return frame < 600;
        switch (stage++) {
            case 0:
                window("wnd_imes").show = false;
                // The recipe's four, but the first two the wrong way round; then a fifth.
                for (const int bottle : {0, 2, 6, 7, 3})
                    pour(pointer, bottle);
                break;
            case 1:
                EXPECT_EQ(bottle2.measure_count, 4);
                EXPECT_EQ(plays_of("blob"), 4) << "a full flask takes no fifth";
                EXPECT_FALSE(puzzles::bottle2_slot_right(0));
                EXPECT_TRUE(puzzles::bottle2_slot_right(2)) << "the third is in its place";
                EXPECT_GT(smoke(), 0);
                pointer.click(612, 582);  // the tap
                break;
            case 2:
                EXPECT_EQ(bottle2.measure_count, 0);
                EXPECT_EQ(plays_of("pour"), 1);
                for (const int bottle : puzzles::bottle2_recipe)
                    pour(pointer, bottle);
                break;
            case 3:
                EXPECT_TRUE(puzzles::bottle2_mixed());
                mixed_at = frame;
                break;
            default:
                if (level::level.mode != "ispy") break;
                EXPECT_LE(frame - mixed_at, 7) << "half a second";
                EXPECT_TRUE(window("demo_bottle2").show);
                return false;
        }
        return frame < 600;
    });
    EXPECT_EQ(level::level.mode, "ispy");
}

}  // namespace
