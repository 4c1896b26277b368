#pragma once
// The part of each row of a picture that shows when it is blended or added under a tint: a glow
// or a spark is clear towards its rim, and its copies leave the pixels beyond that part as they
// are, so those pixels need not be worked out at all.
#include <cstdint>
#include <vector>

namespace engine {
struct Texture;
}

namespace engine::detail {

// On unless a test turns it off, to compare the copies' pixels with every pixel worked out.
inline bool shown_spans_on = true;

// For each row of a picture and each of the levels, the first and last texel whose alpha is at
// least 2^level (first past last where none is): 32 bytes a row, for pictures up to `widest`
// texels wide.
struct ShownSpans {
    static constexpr int levels = 8;
    static constexpr int widest = 32767;
    struct Span {
        std::int16_t first, last;
    };
    std::vector<Span> spans;  // row by row, the levels of a row side by side
};

// A picture's spans, worked out as it is first asked for them. Only for pictures whose pixels
// never change (not a render target's), no wider than `widest`.
const ShownSpans& shown_spans(const Texture& picture);

// The level of the texels that can show under a tint's alpha factor out of 256: a texel whose
// alpha times the factor is below 256 is clear when tinted, and leaves the pixel below as it was
// whether blended or added (its colour, premultiplied, is no more than its alpha).
inline int shown_level(std::uint32_t alpha_factor) {
    int level = 0;
    while (level + 1 < ShownSpans::levels && ((2u << level) - 1) * alpha_factor < 256)
        ++level;
    return level;
}

// Where a copy's texel columns, rising from left to right, fall in its row of pixels: for each
// column from the first to one past the last, the first pixel at or right of it. Worked out once
// a copy, so that each row finds its shown pixels with two lookups.
class PixelsOfColumns {
public:
    void map(const int* columns, int count);
    // The pixels first..last (exclusive) whose texels lie in the row's shown span at the level;
    // false when none do.
    bool shown(const ShownSpans& spans, int texel_row, int level, int& first, int& last) const {
        const ShownSpans::Span span =
            spans.spans[static_cast<std::size_t>(texel_row) * ShownSpans::levels + level];
        if (span.first > span.last) return false;
        first = pixel_at(span.first);
        last = pixel_at(span.last + 1);
        return first < last;
    }

private:
    int pixel_at(int column) const {
        if (column <= lowest_) return 0;
        if (column - lowest_ >= static_cast<int>(first_pixel_.size())) return count_;
        return first_pixel_[static_cast<std::size_t>(column - lowest_)];
    }
    std::vector<int> first_pixel_;
    int lowest_ = 0;
    int count_ = 0;
};

}  // namespace engine::detail
