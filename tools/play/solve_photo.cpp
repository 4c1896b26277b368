// The torn photograph: takes the topmost loose piece by a pixel of its paper that no piece
// above it covers, and drags it, a few pixels a frame, to where its torn edges meet the
// others', until every piece lies in its place; a placed piece that hides the loose ones is
// lifted aside first.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "puzzle_solvers.h"
#include "puzzles/photo_puzzle.h"
#include "resources/draw_image.h"
#include "walk_steps.h"

namespace play {

namespace {

using puzzles::photo;
using puzzles::PhotoPiece;

std::string picture_of(const PhotoPiece& piece) {
    return "p_p" + std::to_string(piece.id + 1);
}

// Whether the piece's picture shows paper at the screen point.
bool shows_at(const PhotoPiece& piece, int x, int y) {
    const std::string picture = picture_of(piece);
    const int w = resources::ImageWidth(picture), h = resources::ImageHeight(picture);
    const float left = piece.x - static_cast<float>(w) / 2,
                top = piece.y - static_cast<float>(h) / 2;
    const auto px = static_cast<int>(std::floor(static_cast<float>(x) - left));
    const auto py = static_cast<int>(std::floor(static_cast<float>(y) - top));
    if (px <= 0 || py <= 0 || px >= w - 1 || py >= h - 1) return false;
    return resources::ImageOpaqueAt(picture, px, py);
}

// The points of the piece at index i where its paper shows, the nearest to its centre first,
// a few pixels apart; `uncovered` keeps only those that no piece above it covers, where the
// pointer takes this piece.
std::vector<Point> paper_of(size_t i, bool uncovered) {
    const PhotoPiece& piece = photo.pile[i];
    const std::string picture = picture_of(piece);
    const int half_w = resources::ImageWidth(picture) / 2;
    const int half_h = resources::ImageHeight(picture) / 2;
    std::vector<std::pair<long, Point>> found;
    for (int dy = -half_h; dy <= half_h; dy += 3) {
        for (int dx = -half_w; dx <= half_w; dx += 3) {
            const int x = static_cast<int>(std::lround(piece.x)) + dx;
            const int y = static_cast<int>(std::lround(piece.y)) + dy;
            if (!shows_at(piece, x, y)) continue;
            bool covered = false;
            for (size_t above = i + 1; uncovered && above < photo.pile.size() && !covered; ++above)
                covered = shows_at(photo.pile[above], x, y);
            if (!covered)
                found.push_back({static_cast<long>(dx) * dx + static_cast<long>(dy) * dy, {x, y}});
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Point> points;
    for (const auto& [distance, point] : found)
        points.push_back(point);
    return points;
}

std::optional<Point> grip_of(size_t i) {
    std::vector<Point> points = paper_of(i, true);
    if (points.empty()) return std::nullopt;
    return points.front();
}

struct Move {
    Point from, to;
};

// Where the piece at index i goes when taken at `grip`: the pointer keeps its offset from the
// centre, so the centre ends on `centre`.
Move move_of(size_t i, Point grip, float centre_x, float centre_y) {
    const PhotoPiece& piece = photo.pile[i];
    return {grip,
            {static_cast<int>(std::lround(grip.x + centre_x - piece.x)),
             static_cast<int>(std::lround(grip.y + centre_y - piece.y))}};
}

// The lowest loose piece in the pile that shows, taken to its place (so that a piece just
// lifted aside waits its turn). When every loose piece lies hidden under pieces already placed,
// the topmost of those lying over the lowest is lifted off to the corner of the board furthest
// from it, to be placed again later.
std::optional<Move> next_move() {
    std::optional<size_t> hidden;
    for (size_t i = 1; i < photo.pile.size(); ++i) {
        if (photo.pile[i].placed) continue;
        if (std::optional<Point> grip = grip_of(i)) {
            const puzzles::PhotoPlace& place =
                puzzles::photo_places[static_cast<size_t>(photo.pile[i].id)];
            return move_of(i, *grip, place.catch_x, place.catch_y);
        }
        if (!hidden) hidden = i;
    }
    if (!hidden) return std::nullopt;
    const std::vector<Point> paper = paper_of(*hidden, false);
    if (paper.empty()) return std::nullopt;
    const Point under = paper.front();
    for (size_t above = photo.pile.size(); above-- > *hidden + 1;) {
        const PhotoPiece& cover = photo.pile[above];
        if (!shows_at(cover, under.x, under.y)) continue;
        const std::optional<Point> grip = grip_of(above);
        if (!grip) continue;
        const std::string picture = picture_of(cover);
        const float half_w = static_cast<float>(resources::ImageWidth(picture)) / 2;
        const float half_h = static_cast<float>(resources::ImageHeight(picture)) / 2;
        const float x = under.x < 512 ? 812 - half_w : 212 + half_w;
        const float y = under.y < 384 ? 684 - half_h : 84 + half_h;
        return move_of(above, *grip, x, y);
    }
    return std::nullopt;
}

void place_pieces(Walker& walker, int drags_left) {
    walker.then([&walker, drags_left] {
        if (puzzles::photo_solved()) return true;
        const std::optional<Move> next = next_move();
        if (!next || drags_left == 0) {
            walker.fail("the photograph's pieces do not come to their places");
            return true;
        }
        const Move move = *next;
        walker.first([&walker, move, drags_left] {
            walker.drag(move.from, move.to, 24);
            walker.pause_frames(2);
            place_pieces(walker, drags_left - 1);
        });
        return true;
    });
}

}  // namespace

void solve_photo(Walker& walker) {
    place_pieces(walker, 80);
}

}  // namespace play
