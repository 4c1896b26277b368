// The torn photograph's ten shipped pieces: laid at their places they make one photograph,
// with neither gaps nor overlaps beyond the torn edges' soft pixels, and each loose piece can
// be dragged all the way to its place inside the board's square.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/texture.h"
#include "puzzles/photo_puzzle.h"
#include "render_fixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path pieces_folder = fs::path(QUILLMOOR_BUILD_DIR) / "data/images/scene6";

// Only the alpha is kept, one byte a pixel in rows from the top, so pixel (x, y) is at y * width +
// x.
struct Piece {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
};

// The pieces come back in id order. A failed run is only recorded here, so both tests check for
// ten pieces before they index them.
std::vector<Piece> load_pieces() {
    std::vector<Piece> pieces;
    render_fixture::Run run;
    run.load = [&] {
        for (int id = 0; id < 10; ++id) {
            const fs::path file = pieces_folder / ("p_p" + std::to_string(id + 1) + ".png");
            engine::Texture* texture = engine::texture_load(file.string());
            Piece piece{texture->width, texture->height, {}};
            // Four bytes a pixel with alpha last, hence the start at 3. The bytes are copied out
            // because the texture is deleted before the next piece loads.
            for (size_t i = 3; i < texture->pixels.size(); i += 4)
                piece.alpha.push_back(texture->pixels[i]);
            pieces.push_back(piece);
            engine::texture_delete(texture);
        }
    };
    EXPECT_TRUE(render_fixture::run_headless(run));
    return pieces;
}

}  // namespace

TEST(PhotoPieces, LaidAtTheirPlacesTheyMakeOnePhotographWithoutGapsOrOverlaps) {
    const std::vector<Piece> pieces = load_pieces();
    ASSERT_EQ(pieces.size(), 10u);
    // Coverage of the screen by the pieces at their snap points, in alpha summed.
    std::vector<int> cover(1024 * 768, 0), strong(1024 * 768, 0);
    // Each bound starts at the opposite extreme, so the first visible pixel sets all four.
    int left = 1024, top = 768, right = 0, bottom = 0;
    for (size_t id = 0; id < pieces.size(); ++id) {
        const Piece& piece = pieces[id];
        ASSERT_GT(piece.width, 16) << "piece " << id + 1 << " was not generated";
        const auto& place = puzzles::photo_places[id];
        // The snap point is the piece's centre; halving in whole pixels puts the centre of a 41
        // wide piece 20 pixels from its left edge.
        const int x0 = static_cast<int>(place.snap_x) - piece.width / 2;
        const int y0 = static_cast<int>(place.snap_y) - piece.height / 2;
        int clear = 0;
        for (int y = 0; y < piece.height; ++y) {
            for (int x = 0; x < piece.width; ++x) {
                const int a = piece.alpha[static_cast<size_t>(y * piece.width + x)];
                if (a == 0) ++clear;
                if (a == 0) continue;
                const size_t at = static_cast<size_t>((y0 + y) * 1024 + x0 + x);
                // Summing lets soft edges complete each other: two pieces with alpha 64 at a pixel
                // give 128, which is no gap. An overlap needs two nearly opaque pieces, so 250
                // over 249 counts as one.
                cover[at] += a;
                strong[at] += a >= 250;
                left = std::min(left, x0 + x), right = std::max(right, x0 + x);
                top = std::min(top, y0 + y), bottom = std::max(bottom, y0 + y);
            }
        }
        // A torn piece, not a rectangle: much of its picture is see-through.
        EXPECT_GT(clear, piece.width * piece.height / 10) << "piece " << id + 1;
    }
    long gaps = 0, overlaps = 0, inside = 0;
    // The outermost two pixels on each side are left out, since the photograph's own border has no
    // neighbour to fill it.
    for (int y = top + 2; y <= bottom - 2; ++y) {
        for (int x = left + 2; x <= right - 2; ++x) {
            const size_t at = static_cast<size_t>(y * 1024 + x);
            ++inside;
            gaps += cover[at] < 128;
            overlaps += strong[at] > 1;
        }
    }
    ASSERT_GT(inside, 400L * 300L) << "the photograph is far smaller than the board";
    // Half a percent of the area: at 120,200 pixels inside, fewer than 601 may be gaps.
    EXPECT_LT(gaps, inside / 200) << "pixels the pieces leave uncovered";
    EXPECT_LT(overlaps, inside / 200) << "pixels two pieces both cover";
}

TEST(PhotoPieces, EveryLoosePieceReachesItsPlaceWithinTheBoardsSquare) {
    const std::vector<Piece> pieces = load_pieces();
    ASSERT_EQ(pieces.size(), 10u);
    // Piece 0 is the anchor, in place from the start and never dragged, so it is skipped.
    for (size_t id = 1; id < pieces.size(); ++id) {
        SCOPED_TRACE("piece " + std::to_string(id + 1));
        const float half_w = static_cast<float>(pieces[id].width) / 2;
        const float half_h = static_cast<float>(pieces[id].height) / 2;
        const auto& place = puzzles::photo_places[id];
        // A dragged piece's centre stops half its size from the square's sides, x 212 to 812 and y
        // 84 to 684. A piece 40 wide gets no further right than 792, so a catch point beyond that
        // could not be reached exactly.
        EXPECT_GE(place.catch_x, 212 + half_w);
        EXPECT_LE(place.catch_x, 812 - half_w);
        EXPECT_GE(place.catch_y, 84 + half_h);
        EXPECT_LE(place.catch_y, 684 - half_h);
    }
}
