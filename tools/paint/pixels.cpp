/*
 * Reads, blurs and builds cairo images by working on their pixels directly. Alpha can be lifted
 * into a float Plane, blurred there and coloured into a new surface by colour_through_mask, while
 * blur_surface takes an image's four channels through blur_plane and writes them back in place.
 * Pixels are premultiplied 32-bit words with alpha in the top byte, so colour must not exceed
 * alpha. Cairo needs a flush before its pixels are read and a dirty mark after they are changed.
 */
#include "pixels.h"

#include <algorithm>
#include <cmath>

namespace paint {
namespace {

// Widths of three box filters whose sequence approximates a Gaussian of deviation sigma.
std::vector<int> box_widths(double sigma) {
    double ideal = std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0);
    int lower = static_cast<int>(std::floor(ideal));
    // Widths must be odd so that a box has a middle pixel and reaches equally far to both sides.
    if (lower % 2 == 0) --lower;
    int upper = lower + 2;
    double m_ideal =
        (12.0 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9.0) / (-4.0 * lower - 4.0);
    // For sigma 2, ideal is about 4.12, so lower is 3 and upper 5; m_ideal is -24 / -16 = 1.5,
    // which rounds to 2 and gives widths 3, 3 and 5. For sigma 0.1 the widths are all 1 and the
    // blur changes nothing.
    int m = static_cast<int>(std::round(m_ideal));
    std::vector<int> widths;
    for (int i = 0; i < 3; ++i)
        widths.push_back(i < m ? lower : upper);
    return widths;
}

// One box pass over a line of `count` values lying `stride` apart.
void box_line(float* values, int count, int stride, int radius, std::vector<float>& scratch) {
    // The results overwrite the line while the running sum still needs the old values, hence the
    // copy.
    scratch.resize(count);
    for (int i = 0; i < count; ++i)
        scratch[i] = values[static_cast<size_t>(i) * stride];
    double sum = 0;
    double scale = 1.0 / (2 * radius + 1);
    // This sums the window around the first value. Places beyond the line add nothing, yet scale
    // still divides by the full width, so values fade towards the borders.
    for (int i = -radius; i <= radius; ++i) {
        if (i >= 0 && i < count) sum += scratch[i];
    }
    for (int i = 0; i < count; ++i) {
        values[static_cast<size_t>(i) * stride] = static_cast<float>(sum * scale);
        // The window slides instead of being summed afresh, so the cost does not grow with the
        // radius. With radius 2 and i = 5, value 3 leaves and value 8 enters.
        int leaving = i - radius;
        int entering = i + radius + 1;
        if (leaving >= 0) sum -= scratch[leaving];
        if (entering < count) sum += scratch[entering];
    }
}

}  // namespace

Plane alpha_plane(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    Plane plane{
        cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), {}};
    plane.values.resize(static_cast<size_t>(plane.width) * plane.height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < plane.height; ++y) {
        auto row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < plane.width; ++x) {
            plane.values[static_cast<size_t>(y) * plane.width + x] = (row[x] >> 24) / 255.0f;
        }
    }
    return plane;
}

void blur_plane(Plane& plane, double sigma) {
    if (sigma <= 0.0) return;
    std::vector<float> scratch;
    for (int width : box_widths(sigma)) {
        int radius = (width - 1) / 2;
        for (int y = 0; y < plane.height; ++y) {
            box_line(&plane.values[static_cast<size_t>(y) * plane.width], plane.width, 1, radius,
                     scratch);
        }
        for (int x = 0; x < plane.width; ++x) {
            // A column is a line whose neighbours lie one plane width apart.
            box_line(&plane.values[x], plane.height, plane.width, radius, scratch);
        }
    }
}

void blur_surface(cairo_surface_t* surface, double sigma) {
    cairo_surface_flush(surface);
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    Plane channels[4];
    for (int c = 0; c < 4; ++c) {
        channels[c] = {width, height, std::vector<float>(static_cast<size_t>(width) * height)};
    }
    for (int y = 0; y < height; ++y) {
        auto row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 4; ++c) {
                channels[c].values[static_cast<size_t>(y) * width + x] =
                    static_cast<float>((row[x] >> (8 * c)) & 0xFF);
            }
        }
    }
    for (Plane& channel : channels)
        blur_plane(channel, sigma);
    for (int y = 0; y < height; ++y) {
        auto row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            size_t i = static_cast<size_t>(y) * width + x;
            auto byte = [&](int c) {
                return static_cast<std::uint32_t>(
                    std::clamp(std::lround(channels[c].values[i]), 0L, 255L));
            };
            std::uint32_t a = byte(3);
            // The channels are rounded separately, so a colour could end up above its alpha; the
            // minimum keeps the pixel validly premultiplied.
            row[x] = a << 24 | std::min(byte(2), a) << 16 | std::min(byte(1), a) << 8 |
                     std::min(byte(0), a);
        }
    }
    cairo_surface_mark_dirty(surface);
}

std::uint32_t pack_pixel(double r, double g, double b, double a) {
    auto byte = [](double v) {
        return static_cast<std::uint32_t>(std::clamp(std::lround(v * 255.0), 0L, 255L));
    };
    // Alpha is limited before it multiplies the colours. Red 1 at alpha 0.5 packs as 128 in both
    // bytes.
    a = std::clamp(a, 0.0, 1.0);
    return byte(a) << 24 | byte(r * a) << 16 | byte(g * a) << 8 | byte(b * a);
}

cairo_surface_t* colour_through_mask(const Plane& mask, Rgba colour, int dx, int dy) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, mask.width, mask.height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < mask.height; ++y) {
        auto row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < mask.width; ++x) {
            // Looking up at x - dx moves the mask right for a positive dx: with dx = 3, column 10
            // takes mask column 7. Columns 0 to 2 fall outside the mask, where at gives 0, and
            // stay transparent.
            double a = colour.a * std::clamp(mask.at(x - dx, y - dy), 0.0f, 1.0f);
            row[x] = pack_pixel(colour.r, colour.g, colour.b, a);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

}  // namespace paint
