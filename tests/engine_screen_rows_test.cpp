// The software screen's rows eight pixels at a time (where the processor has AVX2), and the
// gathered rows sixteen at a time (AVX-512), give the same pixels as four at a time and one at
// a time, for rows of every length up to a few groups,
// over pixels and texels of every kind; a row gathered, tinted and written in one pass gives
// the pixels of those steps in turn.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/screen_rows.h"

namespace rows = engine::detail::pixel_rows;

#ifdef QUILLMOOR_WIDE_ROWS

namespace {

using Pixels = std::vector<std::uint32_t>;

// Premultiplied texels with what is left below in the top byte: clear, opaque and between.
Pixels texels_of(std::mt19937& random, int count) {
    Pixels texels(static_cast<std::size_t>(count));
    for (std::uint32_t& texel : texels) {
        const std::uint32_t kind = random() % 4;
        const std::uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : random() % 256;
        const auto channel = [&] { return alpha ? random() % (alpha + 1) : 0; };
        texel = (255 - alpha) << 24 | channel() << 16 | channel() << 8 | channel();
    }
    return texels;
}

Pixels screen_of(std::mt19937& random, int count) {
    Pixels pixels(static_cast<std::size_t>(count));
    for (std::uint32_t& pixel : pixels)
        pixel = static_cast<std::uint32_t>(random());
    return pixels;
}

// What a row does, run on copies of the same pixels with the wide rows on and off.
void expect_same_either_way(const char* name,
                            const std::function<void(Pixels& pixels, const Pixels& texels)>& row) {
    std::mt19937 random(7);
    for (int count = 1; count <= 40; ++count) {
        for (int round = 0; round < 20; ++round) {
            const Pixels texels = texels_of(random, count);
            const Pixels below = screen_of(random, count);
            Pixels narrow = below;
            Pixels wide = below;
            rows::wide_rows = false;
            rows::widest_rows = false;
            row(narrow, texels);
            rows::wide_rows = rows::processor_has_avx2();
            row(wide, texels);
            ASSERT_EQ(narrow, wide) << name << ", " << count << " pixels";
            if (!rows::processor_has_avx512()) continue;
            Pixels widest = below;
            rows::widest_rows = true;
            row(widest, texels);
            ASSERT_EQ(narrow, widest) << name << ", " << count << " pixels, sixteen at a time";
        }
    }
}

}  // namespace

TEST(EngineScreenRows, EightAtATimeGiveTheSamePixelsAsFourAndOne) {
    if (!rows::processor_has_avx2()) GTEST_SKIP() << "no AVX2 here: only the four-wide rows run";
    // Whatever the test's end, the rows are left as the processor has them.
    struct Restore {
        ~Restore() {
            rows::wide_rows = rows::processor_has_avx2();
            rows::widest_rows = rows::processor_has_avx512();
        }
    } restore;
    const SDL_Color colours[] = {
        {255, 255, 255, 255}, {255, 255, 255, 90}, {40, 200, 120, 255}, {255, 34, 68, 64}};
    for (const SDL_Color colour : colours) {
        const rows::Tint tint = rows::tint_of(colour);
        expect_same_either_way("tint", [&](Pixels& pixels, const Pixels&) {
            rows::tint_row(pixels.data(), static_cast<int>(pixels.size()), tint);
        });
    }
    expect_same_either_way("add", [](Pixels& pixels, const Pixels& texels) {
        rows::add_row(pixels.data(), texels.data(), static_cast<int>(pixels.size()));
    });
    expect_same_either_way("blend", [](Pixels& pixels, const Pixels& texels) {
        rows::blend_row(pixels.data(), texels.data(), static_cast<int>(pixels.size()));
    });
    // Texels gathered by columns of a copy grown three times, mirrored at half its size, at a
    // third and a fifth of it and at its own size (0).
    for (const int step : {-2, 3, 5, 1, 0}) {
        expect_same_either_way("gather", [step](Pixels& pixels, const Pixels& row) {
            const int count = static_cast<int>(pixels.size());
            Pixels texels;
            for (int time = 0; time < 5; ++time)
                texels.insert(texels.end(), row.begin(), row.end());
            std::vector<int> columns(pixels.size());
            for (int x = 0; x < count; ++x) {
                columns[static_cast<std::size_t>(x)] = step == 1   ? x / 3
                                                       : step < 0  ? (count - 1 - x) / 2
                                                       : step == 0 ? x
                                                                   : x * step;
            }
            rows::gather_row(texels.data(), columns.data(), count, pixels.data());
        });
    }
    // Gathered, tinted and written in one pass, as in steps.
    for (const SDL_Color colour : colours) {
        const rows::Tint tint = rows::tint_of(colour);
        for (const int step : {-2, 3, 5, 0}) {
            for (const bool add : {false, true}) {
                expect_same_either_way("gathered", [&](Pixels& pixels, const Pixels& left) {
                    const int count = static_cast<int>(pixels.size());
                    // Premultiplied, their alpha in the top byte, as before the tint; five times
                    // over, for a copy at a fifth of its size.
                    Pixels texels;
                    for (int time = 0; time < 5; ++time)
                        texels.insert(texels.end(), left.begin(), left.end());
                    for (std::uint32_t& texel : texels)
                        texel ^= 0xFF000000u;
                    // Every other texel backwards, as a mirrored copy at half the size, every
                    // third or fifth, as a copy at a third or a fifth of its size, or each in
                    // turn, at its own size.
                    std::vector<int> columns(pixels.size());
                    for (int x = 0; x < count; ++x) {
                        columns[static_cast<std::size_t>(x)] = step < 0    ? (count - 1 - x) / 2
                                                               : step == 0 ? x
                                                                           : x * step;
                    }
                    if (rows::write_gathered(pixels.data(), texels.data(), columns.data(), count,
                                             tint, add)) {
                        return;
                    }
                    Pixels row(pixels.size());
                    rows::gather_row(texels.data(), columns.data(), count, row.data());
                    rows::tint_row(row.data(), count, tint);
                    if (add) {
                        rows::add_row(pixels.data(), row.data(), count);
                    } else {
                        rows::blend_row(pixels.data(), row.data(), count);
                    }
                });
            }
        }
    }
    for (const std::uint32_t alpha : {0u, 1u, 128u, 254u}) {
        expect_same_either_way("fill", [alpha](Pixels& pixels, const Pixels&) {
            const std::uint32_t colour = 0x10 * alpha / 255 << 16 | 0x80 * alpha / 255 << 8;
            rows::fill_row(pixels.data(), static_cast<int>(pixels.size()), colour, 255 - alpha);
        });
    }
}

#endif
