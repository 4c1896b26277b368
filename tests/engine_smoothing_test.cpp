// A window's smoothed copies mix texels four and eight at a time: every mix is the one texel
// pair's `mix`, with the eight-wide rows on and off, for rows of every length up to a few
// groups, weights from 0 to 256 and texels of every kind; a weight of 0 never reads the texel
// after the last one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/screen_smoothing.h"

namespace rows = engine::detail::pixel_rows;

namespace {

using Pixels = std::vector<std::uint32_t>;

Pixels random_texels(std::mt19937& random, int count) {
    Pixels texels(static_cast<std::size_t>(count));
    for (std::uint32_t& texel : texels) {
        const std::uint32_t kind = random() % 3;
        texel = kind == 0 ? 0u : kind == 1 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(random());
    }
    return texels;
}

// Each width the processor has: four at a time, and eight where AVX2 is there.
std::vector<bool> widths() {
#ifdef QUILLMOOR_WIDE_ROWS
    if (rows::processor_has_avx2()) return {false, true};
#endif
    return {false};
}

void use_wide_rows(bool wide) {
#ifdef QUILLMOOR_WIDE_ROWS
    rows::wide_rows = wide;
#else
    (void)wide;
#endif
}

void check_two_rows(std::mt19937& random, int count) {
    const Pixels upper = random_texels(random, count);
    const Pixels lower = random_texels(random, count);
    for (std::uint32_t weight : {0u, 1u, 127u, 128u, 200u, 255u, 256u}) {
        // From the second texel on, as a copy cut on its left mixes only what shows.
        const int first = count > 1 ? 1 : 0;
        Pixels out(static_cast<std::size_t>(count), 0x12345678u);
        rows::mix_rows(upper.data(), lower.data(), weight, first, count, out.data());
        for (int c = 0; c < count; ++c) {
            const auto i = static_cast<std::size_t>(c);
            const std::uint32_t expected =
                c < first ? 0x12345678u : rows::mix(upper[i], lower[i], weight);
            ASSERT_EQ(out[i], expected) << "weight " << weight << " texel " << c;
        }
    }
}

void check_columns(std::mt19937& random, int count) {
    // A picture row under a copy magnified two and a half times; the last pixels sit on the
    // row's last texel, with a weight of 0.
    const int width = count * 2 / 5 + 1;
    const Pixels texels = random_texels(random, width);
    std::vector<int> columns(static_cast<std::size_t>(count));
    std::vector<int> weights(columns.size());
    for (int x = 0; x < count; ++x) {
        const auto i = static_cast<std::size_t>(x);
        columns[i] = std::min(width - 1, x * 2 / 5);
        weights[i] = columns[i] == width - 1 ? 0 : static_cast<int>(random() % 257);
    }
    Pixels row(columns.size());
    rows::mix_columns(texels.data(), columns.data(), weights.data(), count, row.data());
    for (int x = 0; x < count; ++x) {
        const auto i = static_cast<std::size_t>(x);
        const auto column = static_cast<std::size_t>(columns[i]);
        const std::uint32_t expected = weights[i] == 0
                                           ? texels[column]
                                           : rows::mix(texels[column], texels[column + 1],
                                                       static_cast<std::uint32_t>(weights[i]));
        ASSERT_EQ(row[i], expected) << "pixel " << x;
    }
}

}  // namespace

TEST(EngineSmoothing, TwoRowsMixAsEachPairDoes) {
    std::mt19937 random(7);
    for (bool wide : widths()) {
        use_wide_rows(wide);
        for (int count = 0; count <= 21; ++count) {
            SCOPED_TRACE(testing::Message() << "count " << count << ", wide " << wide);
            check_two_rows(random, count);
        }
    }
}

TEST(EngineSmoothing, ColumnsMixWithTheTexelAfterEach) {
    std::mt19937 random(11);
    for (bool wide : widths()) {
        use_wide_rows(wide);
        for (int count = 1; count <= 21; ++count) {
            SCOPED_TRACE(testing::Message() << "count " << count << ", wide " << wide);
            check_columns(random, count);
        }
    }
}
