#pragma once
#include <cairo.h>

#include <optional>
#include <vector>

#include "paint_source.h"
#include "recipe.h"

namespace paint {

struct Shadow {
    double dx = 0, dy = 0, blur = 0;
    Rgba colour;
};

struct Glow {
    double blur = 0;
    Rgba colour;
    double spread = 1;  // multiplies the blurred alpha, so the glow reaches further at full
};

struct Bevel {
    double size = 0;
    double strength = 0;
    double angle = 135;  // where the light comes from, degrees: 135 is the top left
};

// How a finished layer is laid onto the one below it.
struct LayerStyle {
    double opacity = 1;
    cairo_operator_t op = CAIRO_OPERATOR_OVER;
    double blur = 0;
    std::optional<Shadow> shadow;
    std::optional<Glow> glow;
    std::optional<Shadow> inner;  // a shadow cast inwards from the layer's edges
    std::optional<Bevel> bevel;
};

LayerStyle parse_layer_style(const Command& command);
cairo_operator_t parse_operator(const std::string& name, const Command& command);

// The picture as a stack of layers; drawing goes into the top one.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    size_t depth() const { return layers_.size(); }
    cairo_t* context() const { return layers_.back().context; }
    cairo_surface_t* surface() const { return layers_.back().surface; }

    // Starts a layer, transformed as the layer below is.
    void push(const LayerStyle& style);
    // Applies the top layer's effects and lays it onto the layer below.
    void pop();

private:
    struct Layer {
        cairo_surface_t* surface;
        cairo_t* context;
        LayerStyle style;
    };
    int width_;
    int height_;
    std::vector<Layer> layers_;
};

}  // namespace paint
