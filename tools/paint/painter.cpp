/*
 * Runs a recipe's commands on a stack of layers and hands the result over as a Picture.
 * paint_recipe walks the commands twice: first to gather the header values, because the canvas
 * needs its size before anything is drawn, then to draw in recipe order. run_command chooses the
 * drawing function by name and gives it the top layer's cairo context. Transformations stay in
 * that context, so a command's result depends on those before it. The files used are collected in
 * picture.inputs along the way.
 */
#include "painter.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <stdexcept>

#include "args.h"
#include "layers.h"
#include "paint_source.h"
#include "shapes.h"
#include "svg_image.h"
#include "text.h"
#include "textures.h"

namespace paint {
namespace {

struct Header {
    int width = 0, height = 0;
    bool opaque = false;
    std::uint32_t seed = 1;
    std::string source;
};

// The commands that describe the picture rather than draw on it; they may stand anywhere.
bool read_header_line(const Command& command, Header& header) {
    if (command.name == "size") {
        // The cast drops the fraction, so a side of 0.5 becomes 0 and is refused below. When a
        // recipe has several size lines, the last one wins.
        header.width = static_cast<int>(arg_number(command, 0));
        header.height = static_cast<int>(arg_number(command, 1));
        if (header.width < 1 || header.height < 1 || header.width > 4096 || header.height > 4096) {
            fail(command, "the size must be 1 to 4096 pixels a side");
        }
    } else if (command.name == "opaque") {
        header.opaque = true;
    } else if (command.name == "seed") {
        header.seed = static_cast<std::uint32_t>(arg_number(command, 0));
    } else if (command.name == "source") {
        header.source = arg_text(command, 0);
    } else {
        return false;
    }
    return true;
}

// Paints the whole layer with a pattern laid out in the picture's own pixels.
void paint_in_pixels(cairo_t* cr, cairo_pattern_t* pattern, const Command& command,
                     const char* default_op) {
    cairo_save(cr);
    // Cairo ties a pattern to the user space in force when cairo_set_source is called, so the
    // identity must be set before it; otherwise the drawing transformation would move and stretch
    // the pattern. The restore brings that transformation back for later commands.
    cairo_identity_matrix(cr);
    cairo_set_source(cr, pattern);
    cairo_set_operator(cr, parse_operator(option_text(command, "op", default_op), command));
    cairo_paint_with_alpha(cr, option_number(command, "opacity", 1));
    cairo_restore(cr);
}

// Paints the whole layer with a pattern laid out in the layer's drawing space.
void fill_with_pattern(cairo_t* cr, cairo_pattern_t* pattern, const Command& command,
                       const char* default_op) {
    cairo_save(cr);
    cairo_set_source(cr, pattern);
    cairo_set_operator(cr, parse_operator(option_text(command, "op", default_op), command));
    cairo_paint_with_alpha(cr, option_number(command, "opacity", 1));
    cairo_restore(cr);
}

void fill_layer(cairo_t* cr, const Command& command) {
    cairo_pattern_t* pattern = parse_paint(arg_text(command, 0), command);
    if (!pattern) return;
    fill_with_pattern(cr, pattern, command, "over");
    cairo_pattern_destroy(pattern);
}

// Darkens (or tints) towards the edges of an ellipse: full picture unless cx=, cy=, rx=, ry=.
void vignette(const Canvas& canvas, const Command& command) {
    double cx = option_number(command, "cx", canvas.width() / 2.0);
    double cy = option_number(command, "cy", canvas.height() / 2.0);
    // With the factor of the square root of 2 the default ellipse passes through the picture's
    // corners. For 200 by 100 pixels, rx is about 141.4 and ry about 70.7, and the corner lies at
    // (100 / 141.4)² + (50 / 70.7)² = 1, where the full strength is reached.
    double rx = option_number(command, "rx", canvas.width() / 2.0 * std::numbers::sqrt2);
    double ry = option_number(command, "ry", canvas.height() / 2.0 * std::numbers::sqrt2);
    Rgba colour = parse_colour(option_text(command, "colour", "#000000"), command);
    double strength = option_number(command, "strength", 0.5);
    double inner = option_number(command, "inner", 0.5);
    cairo_pattern_t* pattern = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    // The gradient is transparent from the centre out to this stop. The stop has the vignette's
    // own colour with alpha 0, so only the alpha changes on the way to the edge.
    cairo_pattern_add_color_stop_rgba(pattern, inner, colour.r, colour.g, colour.b, 0);
    cairo_pattern_add_color_stop_rgba(pattern, 1, colour.r, colour.g, colour.b,
                                      strength * colour.a);
    cairo_matrix_t matrix;
    // A pattern matrix leads from drawing space to pattern space. The translation, though called
    // second, is applied to a point first, so (cx, cy) becomes the origin and (cx + rx, cy)
    // becomes (1, 0), on the unit circle of the gradient.
    cairo_matrix_init_scale(&matrix, 1 / rx, 1 / ry);
    cairo_matrix_translate(&matrix, -cx, -cy);
    cairo_pattern_set_matrix(pattern, &matrix);
    fill_with_pattern(canvas.context(), pattern, command, "atop");
    cairo_pattern_destroy(pattern);
}

void texture(const Canvas& canvas, const Command& command, std::uint32_t seed) {
    // The context's matrix leads from drawing space to pixels; its inverse gives make_texture the
    // way back from a pixel to drawing coordinates.
    cairo_matrix_t to_drawing;
    cairo_get_matrix(canvas.context(), &to_drawing);
    cairo_matrix_invert(&to_drawing);
    cairo_surface_t* surface =
        make_texture(command, canvas.width(), canvas.height(), to_drawing, seed);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    paint_in_pixels(canvas.context(), pattern, command, "atop");
    // The pattern holds its own reference to the surface, so both have to be released.
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(surface);
}

void transform(cairo_t* cr, const Command& command) {
    if (command.name == "translate") {
        cairo_translate(cr, arg_number(command, 0), arg_number(command, 1));
    } else if (command.name == "scale") {
        double sx = arg_number(command, 0);
        cairo_scale(cr, sx, command.args.size() > 1 ? arg_number(command, 1) : sx);
    } else if (command.name == "rotate") {
        // The centre counts only when both coordinates follow the angle; otherwise the turn is
        // about the origin.
        double cx = command.args.size() > 2 ? arg_number(command, 1) : 0;
        double cy = command.args.size() > 2 ? arg_number(command, 2) : 0;
        // Cairo applies the latest call to a point first: the centre moves to the origin, the turn
        // happens there, and the centre moves back to where it was.
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, arg_number(command, 0) * std::numbers::pi / 180);
        cairo_translate(cr, -cx, -cy);
    } else {
        cairo_identity_matrix(cr);
    }
}

using ShapeDrawer = void (*)(cairo_t*, const Command&);

const std::map<std::string, ShapeDrawer>& shape_drawers() {
    static const std::map<std::string, ShapeDrawer> drawers = {
        {"rect", draw_rect},         {"ellipse", draw_ellipse}, {"path", draw_svg_path},
        {"star", draw_star},         {"gear", draw_gear},       {"corners", draw_corners},
        {"ornament", draw_ornament}, {"rays", draw_rays},       {"text", draw_text},
    };
    return drawers;
}

void run_command(Canvas& canvas, const Command& command, const Header& header, Picture& picture) {
    auto shape = shape_drawers().find(command.name);
    if (shape != shape_drawers().end()) {
        shape->second(canvas.context(), command);
    } else if (command.name == "layer") {
        canvas.push(parse_layer_style(command));
    } else if (command.name == "end") {
        // Depth 1 is the picture itself, which no layer command opened, so an end must not close
        // it.
        if (canvas.depth() < 2) fail(command, "no layer is open");
        canvas.pop();
    } else if (command.name == "fill") {
        fill_layer(canvas.context(), command);
    } else if (command.name == "texture") {
        texture(canvas, command, header.seed);
    } else if (command.name == "vignette") {
        vignette(canvas, command);
    } else if (command.name == "svg") {
        // The file name comes back from the drawing call and joins the inputs, so that the SVG
        // appears in the depfile too.
        std::string file;
        draw_svg_file(canvas.context(), command, file);
        picture.inputs.push_back(file);
    } else if (command.name == "translate" || command.name == "scale" || command.name == "rotate" ||
               command.name == "reset") {
        transform(canvas.context(), command);
    } else {
        fail(command, "unknown command");
    }
}

// A copy without alpha, laid on black, for pictures that cover the whole screen.
cairo_surface_t* flatten(cairo_surface_t* surface) {
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    cairo_surface_t* flat = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(flat);
    // The black has to go down first: RGB24 keeps no alpha, so half-transparent white over it ends
    // as mid grey.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return flat;
}

}  // namespace

Picture::~Picture() {
    if (surface) cairo_surface_destroy(surface);
}

void paint_recipe(const Recipe& recipe, Picture& picture) {
    Header header;
    for (const Command& command : recipe.commands)
        read_header_line(command, header);
    std::string file = recipe.files_read.empty() ? "recipe" : recipe.files_read.front();
    // A width of 0 can only mean that no size line was read, since read_header_line refuses sides
    // below 1.
    if (header.width == 0) throw std::runtime_error(file + ": no size line");
    if (header.source.empty()) throw std::runtime_error(file + ": no source line");
    Canvas canvas(header.width, header.height);
    picture.inputs = recipe.files_read;
    for (const Command& command : recipe.commands) {
        // Header commands are parsed again into a throwaway value, just to recognise them;
        // run_command would reject them as unknown.
        Header ignored;
        if (!read_header_line(command, ignored)) run_command(canvas, command, header, picture);
    }
    if (canvas.depth() != 1) throw std::runtime_error(file + ": a layer is not ended");
    for (const std::string& font : font_files_used())
        picture.inputs.push_back(font);
    cairo_surface_flush(canvas.surface());
    picture.opaque = header.opaque;
    picture.source = header.source;
    // The picture gets a reference of its own either way: flatten returns a new surface, and the
    // added reference keeps the layer's pixels alive after the canvas goes out of scope.
    picture.surface =
        header.opaque ? flatten(canvas.surface()) : cairo_surface_reference(canvas.surface());
}

}  // namespace paint
