#pragma once
#include <cairo.h>

#include <cstdint>
#include <vector>

#include "paint_source.h"

namespace paint {

// A plane of one value per pixel (alpha, height, a mask), row by row.
struct Plane {
    int width = 0;
    int height = 0;
    std::vector<float> values;
    float at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
        return values[static_cast<size_t>(y) * width + x];
    }
};

// The surface's alpha, 0 to 1. The surface must be ARGB32.
Plane alpha_plane(cairo_surface_t* surface);

// A blur close to a Gaussian of deviation `sigma` (three box passes); outside is 0.
void blur_plane(Plane& plane, double sigma);

// Blurs every channel of a premultiplied ARGB32 surface.
void blur_surface(cairo_surface_t* surface, double sigma);

// A new ARGB32 surface of the mask's size: `colour` wherever the mask (moved by dx, dy) is.
cairo_surface_t* colour_through_mask(const Plane& mask, Rgba colour, int dx, int dy);

// Packs a premultiplied pixel from straight colour values 0 to 1.
std::uint32_t pack_pixel(double r, double g, double b, double a);

}  // namespace paint
