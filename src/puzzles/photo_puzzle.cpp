/*
 * Runs a jigsaw from one draw handler, with its state in the shared photo object. The order of
 * photo.pile is both the drawing order and, read backwards, the order in which pieces are offered
 * the click. photo_frame deals a pending board, lets handle_pile drag, snap and drop, draws the
 * pile, and completes the puzzle in the same frame in which photo_solved finds every piece placed.
 * The anchor stays at index 0, because pick_up is called just for ids above 0 and shifts nothing
 * below the piece taken.
 */
#include "puzzles/photo_puzzle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/frame_state.h"
#include "core/random.h"
#include "engine/input.h"
#include "puzzles/puzzle_flow.h"
#include "puzzles/puzzle_table.h"
#include "resources/colour.h"
#include "resources/draw_image.h"
#include "resources/geometry.h"
#include "resources/sounds.h"

namespace puzzles {

PhotoPuzzle photo;

namespace {

// Pieces are dragged within the 600 x 600 square round the screen's centre.
constexpr float bounds_left = 212, bounds_right = 812, bounds_top = 84, bounds_bottom = 684;

const PuzzleInfo& info() {
    return *puzzle_of_quest("q_photo");
}

std::string picture_of(const PhotoPiece& piece) {
    return "p_p" + std::to_string(piece.id + 1);
}

float width_of(const PhotoPiece& piece) {
    return static_cast<float>(resources::ImageWidth(picture_of(piece)));
}
float height_of(const PhotoPiece& piece) {
    return static_cast<float>(resources::ImageHeight(picture_of(piece)));
}

// Keeps the whole piece inside the square: one 100 wide has its centre held between 262 and 762.
// The std::max is for a piece larger than the square, as std::clamp needs its upper limit not to
// be below the lower.
void follow_pointer(PhotoPiece& piece) {
    const float half_w = width_of(piece) / 2, half_h = height_of(piece) / 2;
    piece.x = std::clamp(static_cast<float>(core::mouse_x) + photo.grab_dx, bounds_left + half_w,
                         std::max(bounds_left + half_w, bounds_right - half_w));
    piece.y = std::clamp(static_cast<float>(core::mouse_y) + photo.grab_dy, bounds_top + half_h,
                         std::max(bounds_top + half_h, bounds_bottom - half_h));
}

// Only a visible part of the piece takes the pointer.
bool under_pointer(const PhotoPiece& piece) {
    const float left = piece.x - width_of(piece) / 2, top = piece.y - height_of(piece) / 2;
    const auto mx = static_cast<float>(core::mouse_x), my = static_cast<float>(core::mouse_y);
    // The box test comes first so that the pixel asked for below lies inside the picture: with a
    // left edge at 250 and the pointer at 305, that is column 55.
    if (!(left < mx && mx < left + width_of(piece) && top < my && my < top + height_of(piece)))
        return false;
    return resources::ImageOpaqueAt(picture_of(piece), static_cast<int>(std::floor(mx - left)),
                                    static_cast<int>(std::floor(my - top)));
}

// Takes the piece at index i up onto the pointer and to the top of the pile.
void pick_up(int i) {
    resources::sounds.PlaySound("pickup_drop_piece", false);
    PhotoPiece piece = photo.pile[static_cast<size_t>(i)];
    photo.grab_dx = piece.x - static_cast<float>(core::mouse_x);
    photo.grab_dy = piece.y - static_cast<float>(core::mouse_y);
    piece.dragging = true;
    // Closes the gap by moving the pieces above down one: taking index 3 of ten shifts 4 to 9 into
    // 3 to 8, and the copy goes in at 9.
    std::move(photo.pile.begin() + i + 1, photo.pile.end(), photo.pile.begin() + i);
    photo.pile.back() = piece;
}

// Applies to any piece not in the hand, dragged before or not. Id 7 lying at (360, 499) is 10 from
// its catch point and moves to (349, 499); that is still within 16 of the catch point, so it is
// found placed again in the next frame.
void snap(PhotoPiece& piece) {
    if (piece.dragging || piece.id < 1) return;
    const PhotoPlace& place = photo_places[static_cast<size_t>(piece.id)];
    if (resources::point_distance(piece.x, piece.y, place.catch_x, place.catch_y) >=
        PhotoPuzzle::snap_distance)
        return;
    piece.placed = true;
    piece.x = place.snap_x;
    piece.y = place.snap_y;
}

void drop(PhotoPiece& piece) {
    if (!engine::mouse_released(engine::MOUSE_LEFT)) return;
    if (piece.dragging) resources::sounds.PlaySound("pickup_drop_piece", false);
    piece.dragging = false;
}

// Top of the pile first: the piece that shows under the pointer is the one taken.
void handle_pile(int alpha) {
    const bool none_dragged = std::none_of(photo.pile.begin(), photo.pile.end(),
                                           [](const PhotoPiece& piece) { return piece.dragging; });
    // The flags are earned anew each frame through snap, so a piece in the hand does not count as
    // placed. Index 0 is left out because snap passes over the anchor.
    for (size_t i = 1; i < photo.pile.size(); ++i)
        photo.pile[i].placed = false;
    for (int i = static_cast<int>(photo.pile.size()) - 1; i >= 0; --i) {
        PhotoPiece& piece = photo.pile[static_cast<size_t>(i)];
        if (piece.dragging && i > 0) follow_pointer(piece);
        if (none_dragged && alpha == 255 && core::clicked && piece.id > 0 && under_pointer(piece)) {
            pick_up(i);
            if (core::mouse_held) break;
        }
        PhotoPiece& now_at_i = photo.pile[static_cast<size_t>(i)];
        snap(now_at_i);
        // Dropping after snapping means that a piece let go in this frame snaps in the next.
        drop(now_at_i);
    }
}

// The outline is the picture's black silhouette drawn four times, shifted by the outline's width
// to each side, with the picture itself on top.
void draw_piece(const PhotoPiece& piece, int alpha, float outline) {
    const std::string picture = picture_of(piece);
    const resources::TColour black = resources::WithAlpha(0xFF000000, alpha);
    for (const auto& [dx, dy] :
         {std::pair{-1.0f, 0.0f}, {0.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}) {
        resources::DrawImageEx(picture, black, resources::blend_silhouette, piece.x + dx * outline,
                               piece.y + dy * outline, 0, 1, 1);
    }
    resources::DrawImageEx(picture, resources::WithAlpha(0xFFFFFFFF, alpha),
                           resources::blend_normal, piece.x, piece.y, 0, 1, 1);
}

}  // namespace

void deal_photo_board() {
    for (size_t i = 0; i < photo.pile.size(); ++i) {
        photo.pile[i] = PhotoPiece{312.0f + core::Random(400), 184.0f + core::Random(400), false,
                                   false, static_cast<int>(i)};
    }
    // Has to follow the loop, which scatters the anchor along with the others and clears its flag.
    photo.pile[0].placed = true;
    photo.pile[0].x = photo_places[0].snap_x;
    photo.pile[0].y = photo_places[0].snap_y;
}

bool photo_solved() {
    return std::all_of(photo.pile.begin(), photo.pile.end(),
                       [](const PhotoPiece& piece) { return piece.placed; });
}

void photo_frame() {
    if (take_fresh_board()) deal_photo_board();
    const int alpha = window_alpha(info());
    handle_pile(alpha);
    for (const PhotoPiece& piece : photo.pile)
        draw_piece(piece, alpha, 1);
    // The piece in the hand is drawn a second time, with a thicker outline.
    for (const PhotoPiece& piece : photo.pile) {
        if (piece.dragging) draw_piece(piece, alpha, 2);
    }
    bool solved = alpha == 255 && photo_solved();
    // There is no delay after solving here, so the value skipped writes is dropped.
    float no_timer = 0;
    if (skipped(no_timer)) solved = true;
    if (solved && alpha == 255) complete_puzzle(info());
}

}  // namespace puzzles
