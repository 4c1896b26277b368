/*
 * Keeps a stack of equally sized image layers and merges the top one into the layer below. pop
 * first filters the layer itself, then paints its shadow and glow onto the layer below, and last
 * composites the layer over them with its operator and opacity. Most effects take the layer's
 * alpha as a plane, blur it and colour it through as a mask. The constructor pushes a base layer
 * that must stay, since pop needs a layer beneath the one it removes.
 */
#include "layers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "args.h"
#include "pixels.h"

namespace paint {
namespace {

// Serves both the drop shadow and the inner one, which differ only in the key. All four parts are
// required, so callers check first that the option is present.
Shadow parse_shadow(const Command& command, const std::string& key) {
    std::vector<std::string> parts = split_list(option_text(command, key, ""));
    if (parts.size() != 4) fail(command, key + "= is dx,dy,blur,#colour");
    return {parse_number(parts[0], command), parse_number(parts[1], command),
            parse_number(parts[2], command), parse_colour(parts[3], command)};
}

Glow parse_glow(const Command& command) {
    std::vector<std::string> parts = split_list(option_text(command, "glow", ""));
    if (parts.size() < 2 || parts.size() > 3) fail(command, "glow= is blur,#colour[,spread]");
    // A spread of 1 leaves the blurred alpha as it is.
    Glow glow{parse_number(parts[0], command), parse_colour(parts[1], command), 1};
    if (parts.size() == 3) glow.spread = parse_number(parts[2], command);
    return glow;
}

Bevel parse_bevel(const Command& command) {
    std::vector<double> n = option_numbers(command, "bevel", 2);
    return {n[0], n[1], n.size() > 2 ? n[2] : 135.0};
}

// Lights the layer as if its blurred alpha were a height field: slopes facing the light get
// lighter, the others darker. Flat areas keep their colour.
void apply_bevel(cairo_surface_t* surface, const Bevel& bevel) {
    Plane height = alpha_plane(surface);
    blur_plane(height, bevel.size);
    double angle = bevel.angle * std::numbers::pi / 180.0;
    // Angles run counter-clockwise from the right, but y grows downwards in the picture, so the
    // sine is negated. The default of 135 degrees gives about (-0.71, -0.71), a light from the
    // upper left.
    double lx = std::cos(angle), ly = -std::sin(angle);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // A wider blur flattens the slopes, so they are scaled by the size to keep the effect visible
    // on broad bevels. A size of 0 gives no slope and leaves the colours alone.
    double steepness = bevel.size * 1.5;
    for (int y = 0; y < height.height; ++y) {
        auto row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < height.width; ++x) {
            std::uint32_t p = row[x];
            double a = (p >> 24) / 255.0;
            if (a == 0.0) continue;
            double gx = (height.at(x + 1, y) - height.at(x - 1, y)) * steepness;
            double gy = (height.at(x, y + 1) - height.at(x, y - 1)) * steepness;
            // The surface normal is (-gx, -gy, 1); compare its tilt with the light's direction.
            double facing = (-gx * lx - gy * ly) / std::sqrt(gx * gx + gy * gy + 1.0);
            double amount = std::clamp(facing * bevel.strength, -1.0, 1.0);
            double r = ((p >> 16) & 0xFF) / 255.0, g = ((p >> 8) & 0xFF) / 255.0,
                   b = (p & 0xFF) / 255.0;
            // The colours are premultiplied, so a channel may not exceed alpha. Lightening
            // therefore moves towards a and not 1: with a = 0.5, r = 0.2 and amount 0.5, r becomes
            // 0.35. Darkening scales towards 0.
            if (amount > 0) {
                r += (a - r) * amount, g += (a - g) * amount, b += (a - b) * amount;
            } else {
                r *= 1 + amount, g *= 1 + amount, b *= 1 + amount;
            }
            auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
            row[x] = (p & 0xFF000000u) | byte(r) << 16 | byte(g) << 8 | byte(b);
        }
    }
    // cairo must be told that the pixels were changed behind its back.
    cairo_surface_mark_dirty(surface);
}

// Blurs the inverse of the alpha, shifts it and keeps the part that falls within the shape. With
// dx = 2, the pixel at x = 10 reads the outside plane at x = 8, so a positive dx shades the left
// inner edge.
void apply_inner_shadow(cairo_surface_t* surface, const Shadow& inner) {
    Plane alpha = alpha_plane(surface);
    Plane outside = alpha;
    for (float& v : outside.values)
        v = 1.0f - v;
    blur_plane(outside, inner.blur);
    // Pixels beyond the picture's edge count as outside too, so edges at the border shade.
    Plane mask = alpha;
    int dx = static_cast<int>(std::lround(inner.dx)), dy = static_cast<int>(std::lround(inner.dy));
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            size_t i = static_cast<size_t>(y) * mask.width + x;
            // Multiplying by the layer's own alpha confines the shade to the shape and weakens it
            // on soft edges.
            mask.values[i] = outside.at(x - dx, y - dy) * alpha.values[i];
        }
    }
    cairo_surface_t* shade = colour_through_mask(mask, inner.colour, 0, 0);
    cairo_t* cr = cairo_create(surface);
    // ATOP leaves the layer's alpha unchanged, so the shade cannot widen the outline or fill clear
    // pixels.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_set_source_surface(cr, shade, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(shade);
}

void paint_under(cairo_t* below, cairo_surface_t* layer, const Shadow& shadow) {
    Plane alpha = alpha_plane(layer);
    blur_plane(alpha, shadow.blur);
    cairo_surface_t* cast =
        colour_through_mask(alpha, shadow.colour, static_cast<int>(std::lround(shadow.dx)),
                            static_cast<int>(std::lround(shadow.dy)));
    cairo_save(below);
    // The mask is already in canvas pixels, so the drawing transform of the layer below must not
    // move or scale it again; the restore brings that transform back.
    cairo_identity_matrix(below);
    cairo_set_source_surface(below, cast, 0, 0);
    cairo_paint(below);
    cairo_restore(below);
    cairo_surface_destroy(cast);
}

void paint_glow(cairo_t* below, cairo_surface_t* layer, const Glow& glow) {
    Plane alpha = alpha_plane(layer);
    blur_plane(alpha, glow.blur);
    // A spread above 1 strengthens the faint outer part of the blur, so the glow looks wider: 0.4
    // * 2 = 0.8, while 0.4 * 3 is capped at 1 to remain a valid coverage.
    for (float& v : alpha.values)
        v = std::min(1.0f, v * static_cast<float>(glow.spread));
    cairo_surface_t* light = colour_through_mask(alpha, glow.colour, 0, 0);
    cairo_save(below);
    cairo_identity_matrix(below);
    cairo_set_source_surface(below, light, 0, 0);
    cairo_paint(below);
    cairo_restore(below);
    cairo_surface_destroy(light);
}

}  // namespace

cairo_operator_t parse_operator(const std::string& name, const Command& command) {
    // Built on the first call and kept for later ones.
    static const std::map<std::string, cairo_operator_t> operators = {
        {"over", CAIRO_OPERATOR_OVER},
        {"atop", CAIRO_OPERATOR_ATOP},
        {"in", CAIRO_OPERATOR_IN},
        {"out", CAIRO_OPERATOR_OUT},
        {"dest-in", CAIRO_OPERATOR_DEST_IN},
        {"dest-out", CAIRO_OPERATOR_DEST_OUT},
        {"dest-over", CAIRO_OPERATOR_DEST_OVER},
        {"add", CAIRO_OPERATOR_ADD},
        {"multiply", CAIRO_OPERATOR_MULTIPLY},
        {"screen", CAIRO_OPERATOR_SCREEN},
        {"overlay", CAIRO_OPERATOR_OVERLAY},
        {"soft-light", CAIRO_OPERATOR_SOFT_LIGHT},
        {"darken", CAIRO_OPERATOR_DARKEN},
        {"lighten", CAIRO_OPERATOR_LIGHTEN},
        {"source", CAIRO_OPERATOR_SOURCE},
        {"clear", CAIRO_OPERATOR_CLEAR},
    };
    auto found = operators.find(name);
    if (found == operators.end()) fail(command, "unknown op " + name);
    return found->second;
}

LayerStyle parse_layer_style(const Command& command) {
    LayerStyle style;
    style.opacity = option_number(command, "opacity", 1);
    style.op = parse_operator(option_text(command, "op", "over"), command);
    style.blur = option_number(command, "blur", 0);
    // Effects without an option stay unset, and pop skips them.
    if (has_option(command, "shadow")) style.shadow = parse_shadow(command, "shadow");
    if (has_option(command, "inner")) style.inner = parse_shadow(command, "inner");
    if (has_option(command, "glow")) style.glow = parse_glow(command);
    if (has_option(command, "bevel")) style.bevel = parse_bevel(command);
    return style;
}

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    push(LayerStyle{});
}

Canvas::~Canvas() {
    // Frees the base layer and any others not popped; pop frees the ones it removes.
    for (Layer& layer : layers_) {
        cairo_destroy(layer.context);
        cairo_surface_destroy(layer.surface);
    }
}

void Canvas::push(const LayerStyle& style) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    cairo_t* context = cairo_create(surface);
    // A layer starts with the transform of the layer it lies on.
    if (!layers_.empty()) {
        // The matrix is copied, so later changes to the new layer's transform do not reach the
        // layer below.
        cairo_matrix_t matrix;
        cairo_get_matrix(layers_.back().context, &matrix);
        cairo_set_matrix(context, &matrix);
    }
    layers_.push_back({surface, context, style});
}

void Canvas::pop() {
    // Copied out before the removal, after which layers_.back() is the layer below.
    Layer top = layers_.back();
    layers_.pop_back();
    // The effects work on the pixels directly, so pending drawing has to reach them first.
    cairo_surface_flush(top.surface);
    // Blurring comes first, so that the bevel and inner shadow follow the softened shape and are
    // not blurred themselves.
    if (top.style.blur > 0) blur_surface(top.surface, top.style.blur);
    if (top.style.bevel) apply_bevel(top.surface, *top.style.bevel);
    if (top.style.inner) apply_inner_shadow(top.surface, *top.style.inner);
    cairo_t* below = layers_.back().context;
    // Painted before the layer so that it covers them. Its operator and opacity are applied only
    // afterwards and do not affect the shadow or glow.
    if (top.style.shadow) paint_under(below, top.surface, *top.style.shadow);
    if (top.style.glow) paint_glow(below, top.surface, *top.style.glow);
    cairo_save(below);
    cairo_identity_matrix(below);
    cairo_set_operator(below, top.style.op);
    cairo_set_source_surface(below, top.surface, 0, 0);
    cairo_paint_with_alpha(below, top.style.opacity);
    cairo_restore(below);
    cairo_destroy(top.context);
    cairo_surface_destroy(top.surface);
}

}  // namespace paint
