/*
 * Computes procedural textures pixel by pixel into an image surface. make_texture picks a builder
 * by the texture's name and gets back a shader, a function from a point to a colour. The builders
 * read their options and place random features once, so that the shader does just the work of one
 * pixel. Shaders are called with drawing coordinates, not pixel coordinates. Noise and scatter
 * both start from one seed, made from the picture's and the command's.
 */
#include "textures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "args.h"
#include "noise.h"
#include "paint_source.h"
#include "pixels.h"

namespace paint {
namespace {

// A texture's colour at a point of the picture's drawing space (before the layer's transform).
using Shader = std::function<std::uint32_t(double x, double y)>;

// The shaders capture this by reference, so it must outlive them; make_texture holds both as
// locals and is done with the shader when it returns.
struct Params {
    const Command& command;
    int width, height;
    Noise noise;
    Scatter scatter;
    double number(const char* key, double fallback) const {
        return option_number(command, key, fallback);
    }
    Rgba colour(const char* key, const char* fallback) const {
        return parse_colour(option_text(command, key, fallback), command);
    }
};

// Eases from 0 at edge0 to 1 at edge1, flat at both ends: with edges 0 and 3, x = 1 gives 7/27,
// about 0.26. The edges must differ, as their difference divides.
double smoothstep(double edge0, double edge1, double x) {
    double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

std::uint32_t blend(Rgba a, Rgba b, double t, double alpha = 1) {
    // Shaders add up terms that can leave the range 0 to 1; the clamp brings them back.
    t = std::clamp(t, 0.0, 1.0);
    return pack_pixel(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                      (a.a + (b.a - a.a) * t) * alpha);
}

// Stripes of growth rings bent by noise, fibres along the grain, optional planks.
Shader wood(const Params& p) {
    Rgba dark = p.colour("dark", "#2a170c"), light = p.colour("light", "#6b4425");
    double scale = p.number("scale", 60), rings = p.number("rings", 9);
    double angle = p.number("angle", 0) * std::numbers::pi / 180;
    double planks = p.number("planks", 0), warp = p.number("warp", 1);
    double c = std::cos(angle), s = std::sin(angle);
    return [=, &p](double x, double y) {
        double u = x * c + y * s, v = -x * s + y * c;
        double plank = planks > 0 ? std::floor(v / planks) : 0;
        // Moves each plank to another stretch of the noise, so the grain does not run on across a
        // seam.
        double shift = p.noise.hash(static_cast<int>(plank), 7) * 1000;
        double bend = p.noise.fbm((u + shift) / (scale * 4), v / scale, 4) * 14 * warp;
        // One ring cycle spans `rings` units across the grain, so a larger value means wider and
        // fewer rings.
        double ring = 0.5 + 0.5 * std::sin((v + bend * rings * 0.4) / rings * 2 * std::numbers::pi);
        double fibre = p.noise.fbm((u + shift) / (scale * 2), v / 1.2, 3);
        double patch = p.noise.fbm((u + shift) / (scale * 6), v / (scale * 1.5), 3);
        double t = 0.45 * std::pow(ring, 1.6) + 0.35 * fibre + 0.3 * patch - 0.05;
        if (planks > 0) {
            t += (p.noise.hash(static_cast<int>(plank), 3) - 0.5) * 0.25;
            // Distance to the nearer seam, with darkening within 3 units of it. With planks=40 and
            // v=41 the edge is 1, so t is multiplied by 0.26 * 0.75 + 0.25, about 0.44; on the
            // seam itself by 0.25.
            double edge = std::min(v - plank * planks, (plank + 1) * planks - v);
            t *= smoothstep(0.0, 3.0, edge) * 0.75 + 0.25;
        }
        return blend(dark, light, t);
    };
}

struct Stain {
    double x, y, r, strength;
};

// Mottled paper with fibres and a few ring-shaped stains with darker rims.
Shader parchment(Params& p) {
    Rgba light = p.colour("light", "#ecd9b0"), dark = p.colour("dark", "#b8925a");
    double scale = p.number("scale", 120), fibres = p.number("fibres", 0.5);
    int count = static_cast<int>(p.number("stains", 0));
    std::vector<Stain> stains;
    for (int i = 0; i < count; ++i) {
        // The order of these draws decides the layout for a seed; an added or moved draw changes
        // the stains after it.
        double r = p.scatter.between(0.05, 0.16) * std::min(p.width, p.height);
        stains.push_back({p.scatter.between(0, p.width), p.scatter.between(0, p.height), r,
                          p.scatter.between(0.3, 0.8)});
    }
    return [=, &p](double x, double y) {
        double t = smoothstep(0.25, 0.8, p.noise.fbm(x / scale, y / scale, 5)) * 0.45;
        // Dividing x by 30 and y by 2 stretches the noise into fibres lying along x.
        t += (p.noise.fbm(x / 30.0, y / 2.0, 2) - 0.5) * fibres * 0.35;
        t += (p.noise.hash(static_cast<int>(x), static_cast<int>(y)) - 0.5) * fibres * 0.08;
        for (const Stain& stain : stains) {
            double d = std::hypot(x - stain.x, y - stain.y) / stain.r;
            d += (p.noise.value(x / 14.0, y / 14.0) - 0.5) * 0.25;
            // Distance is in radii. Past 1.2 the rim has faded to about exp(-11), so skipping the
            // stain changes nothing visible.
            if (d > 1.2) continue;
            double rim = std::exp(-std::pow((d - 1) / 0.06, 2));
            t += stain.strength * (rim * 0.5 + (d < 1 ? 0.12 : 0));
        }
        return blend(light, dark, t);
    };
}

// Pebbled hide: fine cells of noise, with creases where the noise crosses its middle.
Shader leather(const Params& p) {
    Rgba dark = p.colour("dark", "#1d2b2b"), light = p.colour("light", "#3c5656");
    double scale = p.number("scale", 5);
    return [=, &p](double x, double y) {
        double pebble = p.noise.fbm(x / scale, y / scale, 2);
        double crease = 1 - std::fabs(p.noise.fbm(x / (scale * 9), y / (scale * 9), 3) - 0.5) * 2;
        double t = pebble * 0.55 + p.noise.fbm(x / 90.0, y / 90.0, 3) * 0.45;
        // crease is 1 where the noise is 0.5, and the high power leaves a thin line: at 0.5 it
        // takes 0.22 off t, at 0.45 just 0.04.
        t -= std::pow(crease, 16) * 0.22;
        return blend(dark, light, t);
    };
}

// Soft noise between two colours; with cover= the thin parts turn transparent (smoke, clouds).
Shader clouds(const Params& p) {
    Rgba dark = p.colour("dark", "#000000"), light = p.colour("light", "#ffffff");
    double scale = p.number("scale", 80), cover = p.number("cover", -1);
    int octaves = static_cast<int>(p.number("octaves", 5));
    // Tile length in whole noise cells: tile=400 with scale=80 gives 5, and 300 is cut from 3.75
    // to 3.
    int period = static_cast<int>(p.number("tile", 0) / scale);
    double stretch = p.number("stretch", 1);
    return [=, &p](double x, double y) {
        double n = p.noise.fbm(x / (scale * stretch), y / scale, octaves, period);
        double t = smoothstep(0.25, 0.75, n);
        // A negative cover, the default, leaves the colours' own alpha alone. cover=0.4 is clear
        // up to a noise of 0.4 and full from 0.65.
        double alpha = cover < 0 ? 1 : smoothstep(cover, cover + 0.25, n);
        return blend(dark, light, t, alpha);
    };
}

// Single-pixel speckle, lightening and darkening by up to `amount`.
Shader grain(const Params& p) {
    double amount = p.number("amount", 0.08);
    return [=, &p](double x, double y) {
        double n =
            p.noise.hash(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))) * 2 - 1;
        // The sign picks white or black and the size sets the strength: a hash of 0.75 gives n =
        // 0.5, white at alpha 0.04 by default.
        double v = n > 0 ? 1 : 0;
        return pack_pixel(v, v, v, std::fabs(n) * amount);
    };
}

// White scratches running down the picture and sparse dust, on transparency: the source rows of
// the old-film streaks.
Shader film(Params& p) {
    int lines = static_cast<int>(p.number("lines", 6));
    double dust = p.number("dust", 0.0015);
    struct Scratch {
        double x, top, length, wobble, strength;
    };
    std::vector<Scratch> scratches;
    for (int i = 0; i < lines; ++i) {
        scratches.push_back({p.scatter.between(0, p.width), p.scatter.between(-0.2, 1) * p.height,
                             p.scatter.between(0.2, 0.7) * p.height, p.scatter.between(2, 8),
                             p.scatter.between(0.4, 1)});
    }
    return [=, &p](double x, double y) {
        double a = 0;
        for (const Scratch& s : scratches) {
            if (y < s.top || y > s.top + s.length) continue;
            double cx = s.x + s.wobble * std::sin(y / 40.0);
            // Fades to nothing one unit either side of the wavering centre line; the strongest
            // scratch wins where they cross.
            a = std::max(a, s.strength * std::max(0.0, 1 - std::fabs(x - cx)));
        }
        int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
        // The swapped arguments give a second hash for the brightness; the first is known to be
        // below dust here and would make the specks nearly alike.
        if (p.noise.hash(ix, iy) < dust) a = std::max(a, 0.5 + p.noise.hash(iy, ix) * 0.5);
        return pack_pixel(1, 1, 1, a);
    };
}

}  // namespace

cairo_surface_t* make_texture(const Command& command, int width, int height,
                              const cairo_matrix_t& to_drawing, std::uint32_t picture_seed) {
    std::uint32_t seed =
        picture_seed * 7919u + static_cast<std::uint32_t>(option_number(command, "seed", 0));
    Params params{command, width, height, Noise(seed), Scatter(seed)};
    const std::string& kind = arg_text(command, 0);
    Shader shader = kind == "wood"        ? wood(params)
                    : kind == "parchment" ? parchment(params)
                    : kind == "leather"   ? leather(params)
                    : kind == "clouds"    ? clouds(params)
                    : kind == "grain"     ? grain(params)
                    : kind == "film"      ? film(params)
                                          : Shader();
    if (!shader) fail(command, "unknown texture " + kind);
    // area=x,y,w,h computes the texture only on the pixels that this rectangle of the drawing
    // space covers and leaves the rest transparent: a texture for one small part of a big
    // picture costs only that part.
    int left = 0, top = 0, right = width, bottom = height;
    if (has_option(command, "area")) {
        std::vector<double> area = option_numbers(command, "area", 4);
        cairo_matrix_t to_pixels = to_drawing;
        cairo_matrix_invert(&to_pixels);
        double x0 = width, y0 = height, x1 = 0, y1 = 0;
        // A rotation can make any corner the outermost, so all four are mapped and boxed.
        for (double corner_x : {area[0], area[0] + area[2]}) {
            for (double corner_y : {area[1], area[1] + area[3]}) {
                double x = corner_x, y = corner_y;
                cairo_matrix_transform_point(&to_pixels, &x, &y);
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
        // Rounds outwards so partly covered pixels count: 10.3 to 20.2 becomes 10 to 21. Holding
        // the far side at or above the near side leaves an empty range when the area misses the
        // picture.
        left = std::clamp(static_cast<int>(std::floor(x0)), 0, width);
        top = std::clamp(static_cast<int>(std::floor(y0)), 0, height);
        right = std::clamp(static_cast<int>(std::ceil(x1)), left, width);
        bottom = std::clamp(static_cast<int>(std::ceil(y1)), top, height);
    }
    // A new image surface is transparent black throughout.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = top; y < bottom; ++y) {
        auto row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = left; x < right; ++x) {
            // Samples at the pixel's centre.
            double u = x + 0.5, v = y + 0.5;
            cairo_matrix_transform_point(&to_drawing, &u, &v);
            row[x] = shader(u, v);
        }
    }
    // The pixels were written directly, so cairo must be told before the surface is used. The
    // caller owns the returned surface.
    cairo_surface_mark_dirty(surface);
    return surface;
}

}  // namespace paint
