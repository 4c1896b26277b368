// The shown parts of a picture's rows (see screen_shown.h).
#include "engine/screen_shown.h"

#include "engine/texture_gpu.h"

namespace engine::detail {

namespace {

// The spans of one row of R G B A texels: scanned in from either end only as far as the
// strongest level's first texel, so that an opaque picture costs a texel or two a row.
void spans_of_row(const std::uint8_t* rgba, int width, ShownSpans::Span* out) {
    for (int level = 0; level < ShownSpans::levels; ++level)
        out[level] = {static_cast<std::int16_t>(width), -1};
    const auto reached = [](unsigned alpha) {
        int levels = 0;
        while (levels < ShownSpans::levels && alpha >= (1u << levels))
            ++levels;
        return levels;
    };
    int found = 0;  // levels whose first texel is known
    for (int x = 0; x < width && found < ShownSpans::levels; ++x) {
        const int levels = reached(rgba[static_cast<std::size_t>(x) * 4 + 3]);
        for (; found < levels; ++found)
            out[found].first = static_cast<std::int16_t>(x);
    }
    found = 0;
    for (int x = width - 1; x >= 0 && found < ShownSpans::levels; --x) {
        const int levels = reached(rgba[static_cast<std::size_t>(x) * 4 + 3]);
        for (; found < levels; ++found)
            out[found].last = static_cast<std::int16_t>(x);
    }
}

}  // namespace

const ShownSpans& shown_spans(const Texture& picture) {
    ShownSpans& shown = picture.gpu->shown;
    if (shown.spans.empty() && picture.width > 0 && picture.height > 0) {
        shown.spans.resize(static_cast<std::size_t>(picture.height) * ShownSpans::levels);
        const std::size_t row_bytes = static_cast<std::size_t>(picture.width) * 4;
        for (int y = 0; y < picture.height; ++y) {
            spans_of_row(picture.pixels.data() + y * row_bytes, picture.width,
                         &shown.spans[static_cast<std::size_t>(y) * ShownSpans::levels]);
        }
    }
    return shown;
}

void PixelsOfColumns::map(const int* columns, int count) {
    lowest_ = columns[0];
    count_ = count;
    first_pixel_.resize(static_cast<std::size_t>(columns[count - 1] - lowest_ + 1));
    int pixel = 0;
    for (std::size_t column = 0; column < first_pixel_.size(); ++column) {
        while (columns[pixel] < lowest_ + static_cast<int>(column))
            ++pixel;
        first_pixel_[column] = pixel;
    }
}

}  // namespace engine::detail
