// The texel under each pixel centre of a copy's row, worked out four at a time, is the one that
// the copy's map gives each pixel on its own, rounded down and kept within the picture: for
// copies grown, made smaller, mirrored, reaching past the picture's edges and lying anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/screen_maps.h"

TEST(EngineScreenMaps, EveryPixelTakesTheTexelUnderItsCentre) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> position(-300.0f, 1300.0f);
    std::uniform_real_distribution<float> length(0.5f, 700.0f);
    std::uniform_int_distribution<int> sizes(1, 300);
    std::vector<int> got;
    for (int round = 0; round < 3000; ++round) {
        const float q0 = position(random);
        const float q1 = q0 + length(random);
        const int size = sizes(random);
        const float src_len = (round % 3 == 0 ? -1.0f : 1.0f) * length(random) / 2;
        const float src0 = position(random) / 4;
        const int first = static_cast<int>(std::floor(q0)) + round % 5 - 2;
        const int last = first + round % 40 + 1;
        engine::detail::texels_under(q0, q1, src0, src_len, first, last, size, got);
        ASSERT_EQ(got.size(), static_cast<std::size_t>(last - first));
        const float per_pixel = src_len / (q1 - q0);
        for (int p = first; p < last; ++p) {
            const float t = src0 + (static_cast<float>(p) + 0.5f - q0) * per_pixel;
            const int expected = std::clamp(static_cast<int>(std::floor(t)), 0, size - 1);
            ASSERT_EQ(got[static_cast<std::size_t>(p - first)], expected)
                << "pixel " << p << " of a copy from " << q0 << " to " << q1 << ", texels " << src0
                << " + " << src_len << " of " << size;
        }
    }
}
