// The study's torn photograph: a piece is taken by its visible part only, comes to the top
// of the pile, stays within the square while dragged, and snaps into its place when dropped
// near it; all ten in place solve it.
#include <gtest/gtest.h>

#include <string>

#include "level/level.h"
#include "puzzle_fixture.h"
#include "puzzles/photo_puzzle.h"
#include "scene_fixture.h"

namespace {

using puzzle_fixture::fade_frames;
using puzzle_fixture::Pointer;
using puzzle_fixture::window;
using puzzles::photo;
using scene_fixture::SceneGame;

// Forty pixels square, of which only the right half shows.
void add_pieces() {
    for (int i = 1; i <= 10; ++i) {
        puzzle_fixture::add_picture("p_p" + std::to_string(i), 40, 40,
                                    [](int x, int, unsigned char* rgba) {
                                        rgba[0] = rgba[1] = rgba[2] = 200;
                                        rgba[3] = x >= 20 ? 255 : 0;
                                    });
    }
}

const puzzles::PhotoPiece& top() {
    return photo.pile.back();
}

TEST(PhotoPuzzle, APieceIsTakenByWhatShowsOfItDraggedWithinTheSquareAndSnapsNearItsPlace) {
    SceneGame game;
    Pointer pointer;
    int stage = 0;
    game.play([&](long frame) {
        const bool idle = pointer.step();
        if (frame == 1) {
            add_pieces();
            puzzle_fixture::open_as_in("scene6", "q_photo");
        }
        if (frame < 1 + fade_frames || !idle) return frame < 600;
        switch (stage++) {
            case 0:
                window("wnd_imes").show = false;
                // The top piece's clear half lies over the visible half of the one below.
                photo.pile[9].x = 400, photo.pile[9].y = 400;
                photo.pile[8].x = 380, photo.pile[8].y = 400;
                pointer.drag(390, 400, 1000, 0);
                break;
            case 1:
                EXPECT_EQ(top().id, 8) << "the piece whose visible part was under the pointer";
                EXPECT_EQ(top().x, 812 - 20) << "kept inside the square";
                EXPECT_EQ(top().y, 84 + 20);
                EXPECT_FALSE(top().dragging);
                // Dropped 10 pixels from the catch point of piece 9, which lies 1 pixel off.
                photo.pile[8].x = 700, photo.pile[8].y = 600;
                pointer.drag(710, 600, 719 + 10, 506 + 10);
                pointer.move(0, 0);  // a frame for the snap after the drop
                break;
            case 2:
                EXPECT_EQ(top().id, 9);
                EXPECT_TRUE(top().placed);
                EXPECT_EQ(top().x, 718);
                EXPECT_EQ(top().y, 507);
                // The anchor is not taken up.
                pointer.drag(297 + 10, 234, 500, 500);
                break;
            default:
                EXPECT_EQ(photo.pile[0].id, 0);
                EXPECT_EQ(photo.pile[0].x, 297);
                EXPECT_TRUE(photo.pile[0].placed);
                return false;
        }
        return frame < 600;
    });
    EXPECT_EQ(stage, 4);
}

TEST(PhotoPuzzle, TenPiecesInTheirPlacesSolveItAtOnce) {
    SceneGame game;
    game.play([&](long frame) {
        if (frame == 1) {
            add_pieces();
            puzzle_fixture::open_as_in("scene6", "q_photo");
        }
        if (frame == 1 + fade_frames) {
            // Each dealt within the snap of its place.
            for (puzzles::PhotoPiece& piece : photo.pile) {
                const puzzles::PhotoPlace& place =
                    puzzles::photo_places[static_cast<size_t>(piece.id)];
                piece.x = place.catch_x + 10;
                piece.y = place.catch_y - 10;
            }
        }
        if (frame == 2 + fade_frames) {
            EXPECT_EQ(level::level.mode, "ispy");
            EXPECT_TRUE(window("demo_photo").show);
            return false;
        }
        return frame < 100;
    });
    EXPECT_EQ(level::level.mode, "ispy");
}

}  // namespace
