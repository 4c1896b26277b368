// The map room's packing puzzle: a piece locks to the grid only where all four of its cells
// lie on the figure and on no other piece; eleven pieces covering the figure win.
#include <gtest/gtest.h>

#include "level/level.h"
#include "puzzle_fixture.h"
#include "puzzles/map2_puzzle.h"
#include "scene_fixture.h"

namespace {

using puzzle_fixture::fade_frames;
using puzzle_fixture::Pointer;
using puzzle_fixture::window;
using puzzles::map2;
using puzzles::Map2Puzzle;
using scene_fixture::SceneGame;

// A cover of the figure, piece by piece: the offset of each in whole cells.
constexpr int cover[Map2Puzzle::piece_count][2] = {{1, 0}, {4, 0}, {1, 2}, {5, 2}, {2, 4}, {0, 5},
                                                   {4, 5}, {5, 5}, {2, 6}, {3, 8}, {3, 9}};

TEST(Map2Puzzle, ADroppedPieceLocksOnlyWhereAllItsCellsFitTheFigure) {
    SceneGame game;
    Pointer pointer;
    int stage = 0;
    game.play([&](long frame) {
        const bool idle = pointer.step();
        if (frame == 1) puzzle_fixture::open_as_in("scene11", "q_map2");
        if (frame < 1 + fade_frames || !idle) return frame < 600;
        puzzles::Map2Piece& square = map2.pieces[5];  // two cells by two
        switch (stage++) {
            case 0:
                window("wnd_imes").show = false;
                // From its start onto the cross-bar's left end, dropped 10 pixels off.
                pointer.drag(502 - 70, 204 - 10, 502 + 10, 204 + 5 * 32 + 6);
                break;
            case 1:
                EXPECT_TRUE(puzzles::map2_fits(5));
                EXPECT_EQ(square.x, 0) << "locked onto the cells";
                EXPECT_EQ(square.y, 5 * 32);
                // Down a cell: its lower cells would lie off the figure.
                pointer.drag(502, 204 + 5 * 32, 502, 204 + 6 * 32);
                break;
            case 2:
                EXPECT_FALSE(puzzles::map2_fits(5));
                EXPECT_EQ(square.y, 6 * 32) << "left where it was dropped";
                // Over another piece that lies on the figure: neither fits.
                map2.pieces[0].x = 0, map2.pieces[0].y = 5 * 32;  // cells (1, 5), (2, 5), ...
                square.y = 5 * 32;
                pointer.move(0, 0);
                break;
            default:
                EXPECT_FALSE(puzzles::map2_fits(5));
                EXPECT_FALSE(puzzles::map2_fits(0));
                EXPECT_FALSE(puzzles::map2_solved());
                return false;
        }
        return frame < 600;
    });
    EXPECT_EQ(stage, 4);
}

TEST(Map2Puzzle, ElevenPiecesCoveringTheFigureWinAfterASecond) {
    SceneGame game;
    long covered_at = -1;
    game.play([&](long frame) {
        if (frame == 1) puzzle_fixture::open_as_in("scene11", "q_map2");
        if (frame == 1 + fade_frames) {
            for (int k = 0; k < Map2Puzzle::piece_count; ++k) {
                map2.pieces[static_cast<size_t>(k)].x = static_cast<float>(32 * cover[k][0]);
                map2.pieces[static_cast<size_t>(k)].y = static_cast<float>(32 * cover[k][1]);
            }
            covered_at = frame;
        }
        if (frame == 2 + fade_frames) EXPECT_TRUE(puzzles::map2_solved());
        if (level::level.mode == "ispy") {
            EXPECT_NEAR(frame - covered_at, 11, 1);
            EXPECT_TRUE(window("demo_map2").show);
            return false;
        }
        return frame < 200;
    });
    EXPECT_EQ(level::level.mode, "ispy");
}

}  // namespace
