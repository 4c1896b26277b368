// The frozen camp's two pictures, as the game ships them: seen through the lens, the altered
// picture differs from the picture only at the seven places the puzzle counts, and the lens
// brought over each of those shows it where a click finds it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

#include "puzzles/tent_puzzle.h"
#include "resources/draw_image.h"
#include "resources/images.h"
#include "scene_fixture.h"

namespace {

using puzzles::tent_differences;

bool differs(resources::TColour a, resources::TColour b) {
    for (const int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                     static_cast<int>((b >> shift) & 0xFF)) > 24)
            return true;
    }
    return false;
}

void expect_differences_only_at_the_seven_places() {
    const int width = resources::ImageWidth("p_pic1"), height = resources::ImageHeight("p_pic1");
    ASSERT_EQ(width, 600);
    ASSERT_EQ(height, 500);
    // The picture lies centred on the screen; the lens shows, at a screen point, the pixel of
    // the altered picture that lies at a fixed offset from it.
    const float left = 512 - width / 2.0f, top = 384 - height / 2.0f;
    const puzzles::TentLensView view = puzzles::tent_lens_view(0, 0);
    const float half = puzzles::tent_lens_size / 2;
    const float to_lens_x = view.source_x - (view.centre_x - half);
    const float to_lens_y = view.source_y - (view.centre_y - half);

    struct Cluster {
        double x = 0, y = 0;
        int pixels = 0;
    };
    std::array<Cluster, tent_differences.size()> clusters{};
    int stray = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float screen_x = left + x, screen_y = top + y;
            const resources::TColour seen =
                resources::ImagePixel("p_pic2", static_cast<int>(screen_x + to_lens_x),
                                      static_cast<int>(screen_y + to_lens_y));
            if (!differs(resources::ImagePixel("p_pic1", x, y), seen)) continue;
            bool near_one = false;
            for (size_t i = 0; i < tent_differences.size(); ++i) {
                const puzzles::TentLensView over =
                    puzzles::tent_lens_view(tent_differences[i].x, tent_differences[i].y);
                if (std::hypot(screen_x - over.centre_x, screen_y - over.centre_y) > 30) continue;
                clusters[i].x += screen_x;
                clusters[i].y += screen_y;
                ++clusters[i].pixels;
                near_one = true;
            }
            stray += !near_one;
        }
    }
    EXPECT_EQ(stray, 0) << "pixels that differ away from the seven places";
    for (size_t i = 0; i < tent_differences.size(); ++i) {
        ASSERT_GE(clusters[i].pixels, 40) << "difference " << i << " barely shows";
        // The pointer that puts the lens's middle on the difference's middle finds it.
        const float pointer_x =
            static_cast<float>(clusters[i].x / clusters[i].pixels) - view.centre_x;
        const float pointer_y =
            static_cast<float>(clusters[i].y / clusters[i].pixels) - view.centre_y;
        EXPECT_LT(std::hypot(pointer_x - tent_differences[i].x, pointer_y - tent_differences[i].y),
                  puzzles::TentPuzzle::hit_radius)
            << "difference " << i;
    }
}

TEST(TentPictures, TheLensShowsADifferenceOnlyAtEachOfTheSevenPlacesAndWhereAClickFindsIt) {
    scene_fixture::SceneGame game;
    // The pictures live while the game runs.
    game.play([](long) {
        resources::LoadSceneImages("scene5");
        expect_differences_only_at_the_seven_places();
        return false;
    });
}

}  // namespace
