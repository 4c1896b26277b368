/*
 * Draws the vector shapes of a recipe with cairo. A shape command builds its outline on the
 * context's current path, then hands over to one shared painter, which fills, strokes and clears
 * that path. Transforms used to build an outline are undone before painting: cairo fixes points as
 * they are added, so the outline keeps its place while line widths and paints stay in the caller's
 * coordinates. The context must arrive with an empty path, since anything left on it would be
 * painted with the shape.
 */
#include "shapes.h"

#include <cmath>
#include <numbers>
#include <string>

#include "args.h"
#include "layers.h"
#include "paint_source.h"
#include "svg_path.h"

namespace paint {
namespace {

constexpr double pi = std::numbers::pi;

// Unknown cap= and join= values fall back to butt and miter without an error.
void set_stroke_style(cairo_t* cr, const Command& command) {
    cairo_set_line_width(cr, option_number(command, "width", 1));
    std::string cap = option_text(command, "cap", "butt");
    cairo_set_line_cap(cr, cap == "round"    ? CAIRO_LINE_CAP_ROUND
                           : cap == "square" ? CAIRO_LINE_CAP_SQUARE
                                             : CAIRO_LINE_CAP_BUTT);
    std::string join = option_text(command, "join", "miter");
    cairo_set_line_join(cr, join == "round"   ? CAIRO_LINE_JOIN_ROUND
                            : join == "bevel" ? CAIRO_LINE_JOIN_BEVEL
                                              : CAIRO_LINE_JOIN_MITER);
    if (has_option(command, "dash")) {
        std::vector<double> dash = option_numbers(command, "dash", 2);
        cairo_set_dash(cr, dash.data(), static_cast<int>(dash.size()), 0);
    }
}

// A null pattern means there is nothing to paint. The _preserve calls keep the path, because the
// fill and the stroke both need it; paint_path clears it afterwards.
void paint_with(cairo_t* cr, const Command& command, const std::string& key, bool stroke) {
    cairo_pattern_t* pattern = parse_paint(option_text(command, key, "none"), command);
    if (!pattern) return;
    cairo_set_source(cr, pattern);
    if (stroke) {
        set_stroke_style(cr, command);
        cairo_stroke_preserve(cr);
    } else {
        cairo_fill_preserve(cr);
    }
    cairo_pattern_destroy(pattern);
}

void add_rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius can't exceed half the shorter side, or the corner arcs would overlap: a 40 by 10
    // box with r=8 gets 5.
    r = std::min(r, std::min(w, h) / 2);
    if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Stops cairo from drawing a line from an earlier current point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void add_path_data(cairo_t* cr, const Command& command, const std::string& data) {
    std::string error;
    if (!append_svg_path(cr, data, error)) fail(command, error);
}

// One motif of an ornament band, centred on (x, y), turned along its edge by `angle`.
void add_motif(cairo_t* cr, const std::string& motif, double x, double y, double angle, double size,
               const Command& command) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_sub_path(cr);
    if (motif == "beads") {
        cairo_arc(cr, 0, 0, size, 0, 2 * pi);
    } else if (motif == "diamonds") {
        cairo_move_to(cr, -size, 0);
        cairo_line_to(cr, 0, -size * 0.6);
        cairo_line_to(cr, size, 0);
        cairo_line_to(cr, 0, size * 0.6);
        cairo_close_path(cr);
    } else if (motif == "dashes") {
        // A pill: size 5 gives a bar 10 long and 3 high with end radius 1.5.
        add_rounded_rect(cr, -size, -size * 0.3, 2 * size, size * 0.6, size * 0.3);
    } else {
        cairo_restore(cr);
        fail(command, "unknown motif " + motif);
    }
    cairo_restore(cr);
}

}  // namespace

void paint_path(cairo_t* cr, const Command& command) {
    double opacity = option_number(command, "opacity", 1);
    cairo_operator_t op = parse_operator(option_text(command, "op", "over"), command);
    // Below full opacity, fill and stroke are first painted at full strength in a group and then
    // faded together. Faded one by one, the fill would show through the inner half of the stroke.
    bool grouped = opacity < 1;
    if (grouped) {
        cairo_path_t* path = cairo_copy_path(cr);
        cairo_new_path(cr);
        cairo_push_group(cr);
        cairo_append_path(cr, path);
        cairo_path_destroy(path);
    } else {
        cairo_set_operator(cr, op);
    }
    paint_with(cr, command, "fill", false);
    paint_with(cr, command, "stroke", true);
    cairo_new_path(cr);
    if (grouped) {
        cairo_pop_group_to_source(cr);
        cairo_set_operator(cr, op);
        cairo_paint_with_alpha(cr, opacity);
    }
    // Resets the operator so that op= does not leak into later commands.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void draw_rect(cairo_t* cr, const Command& command) {
    add_rounded_rect(cr, arg_number(command, 0), arg_number(command, 1), arg_number(command, 2),
                     arg_number(command, 3), option_number(command, "r", 0));
    paint_path(cr, command);
}

void draw_ellipse(cairo_t* cr, const Command& command) {
    double rx = arg_number(command, 2);
    double ry = command.args.size() > 3 ? arg_number(command, 3) : rx;
    cairo_save(cr);
    cairo_translate(cr, arg_number(command, 0), arg_number(command, 1));
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    cairo_restore(cr);
    paint_path(cr, command);
}

void draw_svg_path(cairo_t* cr, const Command& command) {
    add_path_data(cr, command, arg_text(command, 0));
    paint_path(cr, command);
}

void draw_star(cairo_t* cr, const Command& command) {
    double cx = arg_number(command, 0), cy = arg_number(command, 1);
    int points = static_cast<int>(arg_number(command, 2));
    double outer = arg_number(command, 3), inner = arg_number(command, 4);
    // Minus a quarter turn puts the first point straight up, as y grows downwards. Five points
    // give ten corners 36 degrees apart, outer and inner by turns.
    double turn = option_number(command, "rot", 0) * pi / 180 - pi / 2;
    for (int i = 0; i < 2 * points; ++i) {
        double r = i % 2 == 0 ? outer : inner;
        double a = turn + i * pi / points;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
    paint_path(cr, command);
}

void draw_gear(cairo_t* cr, const Command& command) {
    double cx = arg_number(command, 0), cy = arg_number(command, 1);
    int teeth = static_cast<int>(arg_number(command, 2));
    double outer = arg_number(command, 3), root = arg_number(command, 4);
    double step = 2 * pi / teeth;
    // Each tooth: a quarter of the pitch rising, a quarter on top, a quarter falling.
    for (int i = 0; i < teeth; ++i) {
        double a = i * step;
        // Radius and angle of the four corners; the root arc below completes the pitch. Twelve
        // teeth have a pitch of 30 degrees: rise from 0 to 6, top until 13.5, fall until 19.5,
        // root until 30.
        double corners[4][2] = {
            {root, a}, {outer, a + step * 0.2}, {outer, a + step * 0.45}, {root, a + step * 0.65}};
        for (auto& corner : corners) {
            double x = cx + corner[0] * std::cos(corner[1]);
            double y = cy + corner[0] * std::sin(corner[1]);
            if (i == 0 && &corner == &corners[0]) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        cairo_arc(cr, cx, cy, root, a + step * 0.65, a + step);
    }
    cairo_close_path(cr);
    double hole = option_number(command, "hole", 0);
    if (hole > 0) {
        cairo_new_sub_path(cr);
        // Runs against the direction of the outline, so the two windings cancel and the middle
        // stays open under cairo's default fill rule.
        cairo_arc_negative(cr, cx, cy, hole, 2 * pi, 0);
    }
    paint_path(cr, command);
}

void draw_rays(cairo_t* cr, const Command& command) {
    double cx = arg_number(command, 0), cy = arg_number(command, 1);
    int count = static_cast<int>(arg_number(command, 2));
    double inner = arg_number(command, 3), outer = arg_number(command, 4);
    double turn = option_number(command, "rot", 0) * pi / 180 - pi / 2;
    for (int i = 0; i < count; ++i) {
        double a = turn + i * 2 * pi / count;
        // Each ray is an open line with no area, so it shows through stroke=, not fill=.
        cairo_move_to(cr, cx + inner * std::cos(a), cy + inner * std::sin(a));
        cairo_line_to(cr, cx + outer * std::cos(a), cy + outer * std::sin(a));
    }
    paint_path(cr, command);
}

void draw_corners(cairo_t* cr, const Command& command) {
    double x = arg_number(command, 0), y = arg_number(command, 1);
    double w = arg_number(command, 2), h = arg_number(command, 3);
    const std::string& data = arg_text(command, 4);
    // Corner position and mirror signs: the data is written for the top left corner and flipped
    // for the others. With x=10 and w=100, a point 5 in from the corner falls at 15 on the left
    // and 105 on the right.
    const double placements[4][4] = {
        {x, y, 1, 1}, {x + w, y, -1, 1}, {x + w, y + h, -1, -1}, {x, y + h, 1, -1}};
    for (const auto& p : placements) {
        cairo_save(cr);
        cairo_translate(cr, p[0], p[1]);
        cairo_scale(cr, p[2], p[3]);
        add_path_data(cr, command, data);
        cairo_restore(cr);
    }
    paint_path(cr, command);
}

void draw_ornament(cairo_t* cr, const Command& command) {
    double x = arg_number(command, 0), y = arg_number(command, 1);
    double w = arg_number(command, 2), h = arg_number(command, 3);
    std::string motif = option_text(command, "motif", "beads");
    double size = option_number(command, "size", 2);
    double step = option_number(command, "step", 10);
    const double edges[4][5] = {{x, y, w, 0, 0},
                                {x + w, y, 0, h, pi / 2},
                                {x + w, y + h, -w, 0, pi},
                                {x, y + h, 0, -h, 3 * pi / 2}};
    for (const auto& e : edges) {
        double length = std::hypot(e[2], e[3]);
        // Rounds to a whole number of motifs and spreads them evenly: an edge of 104 with step=10
        // gets 10 motifs 10.4 apart. Since t stays below 1, the end corner is left to the next
        // edge and no corner gets two.
        int count = std::max(1, static_cast<int>(std::lround(length / step)));
        for (int i = 0; i < count; ++i) {
            double t = static_cast<double>(i) / count;
            add_motif(cr, motif, e[0] + e[2] * t, e[1] + e[3] * t, e[4], size, command);
        }
    }
    paint_path(cr, command);
}

}  // namespace paint
