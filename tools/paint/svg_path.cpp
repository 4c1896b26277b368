/*
 * Parses SVG path data and adds it to a cairo path as it reads, one command at a time. The reader
 * tracks the current point itself, starting at (0, 0) in the context's present transform, whatever
 * point the path already had. It also remembers the last command and control point, from which the
 * smooth curves derive their first control point. Segments added before an error stay on the path.
 */
#include "svg_path.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace paint {
namespace {

class PathReader {
public:
    PathReader(cairo_t* cr, const std::string& data) : cr_(cr), data_(data) {}

    bool run(std::string& error) {
        char command = 0;
        // Separators are skipped before the end test, so trailing blanks are no error. Numbers
        // without a new letter repeat the last command, so "L 1 1 2 2" draws two lines.
        while (skip_separators(), pos_ < data_.size()) {
            if (std::isalpha(static_cast<unsigned char>(data_[pos_]))) command = data_[pos_++];
            if (command == 0 || !step(command)) {
                error = "bad path data near position " + std::to_string(pos_);
                return false;
            }
            // An implicit repeat of a move is a line.
            if (command == 'M') command = 'L';
            if (command == 'm') command = 'l';
        }
        return true;
    }

private:
    cairo_t* cr_;
    // Held by reference: the string must outlive the reader.
    const std::string& data_;
    size_t pos_ = 0;
    double x_ = 0, y_ = 0;    // current point
    double cx_ = 0, cy_ = 0;  // last control point, for S and T
    char last_ = 0;

    void skip_separators() {
        while (pos_ < data_.size() &&
               (std::isspace(static_cast<unsigned char>(data_[pos_])) || data_[pos_] == ',')) {
            ++pos_;
        }
    }

    bool number(double& value) {
        skip_separators();
        const char* start = data_.c_str() + pos_;
        char* end = nullptr;
        // strtod stops at the first character that can't continue the number, so "10-5" reads as
        // 10 and then -5 with no separator.
        value = std::strtod(start, &end);
        if (end == start) return false;
        pos_ += static_cast<size_t>(end - start);
        return true;
    }

    bool numbers(double* values, int count) {
        for (int i = 0; i < count; ++i) {
            if (!number(values[i])) return false;
        }
        return true;
    }

    bool step(char command) {
        bool relative = std::islower(static_cast<unsigned char>(command));
        double ox = relative ? x_ : 0, oy = relative ? y_ : 0;
        double v[7];
        bool ok = true;
        switch (std::toupper(static_cast<unsigned char>(command))) {
            case 'M':
                ok = numbers(v, 2);
                if (ok) cairo_move_to(cr_, x_ = ox + v[0], y_ = oy + v[1]);
                break;
            case 'L':
                ok = numbers(v, 2);
                if (ok) cairo_line_to(cr_, x_ = ox + v[0], y_ = oy + v[1]);
                break;
            case 'H':
                ok = numbers(v, 1);
                if (ok) cairo_line_to(cr_, x_ = ox + v[0], y_);
                break;
            case 'V':
                ok = numbers(v, 1);
                if (ok) cairo_line_to(cr_, x_, y_ = oy + v[0]);
                break;
            case 'C':
                ok = numbers(v, 6);
                if (ok) cubic(ox + v[0], oy + v[1], ox + v[2], oy + v[3], ox + v[4], oy + v[5]);
                break;
            case 'S':
                ok = numbers(v, 4);
                if (ok) {
                    bool smooth = last_ == 'C' || last_ == 'S';
                    // Mirrors the old control point in the current point: at (10, 0) with the last
                    // control at (8, 3), the new one is (12, -3). After other commands the current
                    // point serves as control.
                    cubic(smooth ? 2 * x_ - cx_ : x_, smooth ? 2 * y_ - cy_ : y_, ox + v[0],
                          oy + v[1], ox + v[2], oy + v[3]);
                }
                break;
            case 'Q':
                ok = numbers(v, 4);
                if (ok) quadratic(ox + v[0], oy + v[1], ox + v[2], oy + v[3]);
                break;
            case 'T':
                ok = numbers(v, 2);
                if (ok) {
                    bool smooth = last_ == 'Q' || last_ == 'T';
                    quadratic(smooth ? 2 * x_ - cx_ : x_, smooth ? 2 * y_ - cy_ : y_, ox + v[0],
                              oy + v[1]);
                }
                break;
            case 'A':
                ok = numbers(v, 7);
                if (ok) arc(v[0], v[1], v[2], v[3] != 0, v[4] != 0, ox + v[5], oy + v[6]);
                break;
            case 'Z':
                cairo_close_path(cr_);
                // Closing returns to the start of the sub-path, so a relative command that follows
                // counts from there.
                cairo_get_current_point(cr_, &x_, &y_);
                break;
            default:
                return false;
        }
        last_ = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        return ok;
    }

    void cubic(double x1, double y1, double x2, double y2, double x, double y) {
        cairo_curve_to(cr_, x1, y1, x2, y2, x, y);
        cx_ = x2, cy_ = y2, x_ = x, y_ = y;
    }

    void quadratic(double qx, double qy, double x, double y) {
        // Cairo draws cubic curves; the same curve results from control points two thirds of the
        // way from each end to q. Along one axis, ends 0 and 6 with q at 3 give 2 and 4.
        cairo_curve_to(cr_, x_ + 2.0 / 3 * (qx - x_), y_ + 2.0 / 3 * (qy - y_),
                       x + 2.0 / 3 * (qx - x), y + 2.0 / 3 * (qy - y), x, y);
        // Keeps q itself, not the cubic controls, because T mirrors q.
        cx_ = qx, cy_ = qy, x_ = x, y_ = y;
    }

    // The elliptical arc of SVG, from its end-point form to a centre, radii and angles.
    void arc(double rx, double ry, double rotation, bool large, bool sweep, double x, double y) {
        rx = std::fabs(rx), ry = std::fabs(ry);
        if (rx == 0 || ry == 0 || (x == x_ && y == y_)) {
            cairo_line_to(cr_, x_ = x, y_ = y);
            return;
        }
        double phi = rotation * std::numbers::pi / 180;
        double c = std::cos(phi), s = std::sin(phi);
        double dx = (x_ - x) / 2, dy = (y_ - y) / 2;
        // Half the chord, turned into the ellipse's own axes; the two ends lie at plus and minus
        // this vector from the midpoint.
        double px = c * dx + s * dy, py = -s * dx + c * dy;
        double grow = px * px / (rx * rx) + py * py / (ry * ry);
        // Radii too short to reach both ends are enlarged just enough: radius 5 over a chord of 20
        // gives grow = 4, and both radii double to 10.
        if (grow > 1) rx *= std::sqrt(grow), ry *= std::sqrt(grow);
        double num = rx * rx * ry * ry - rx * rx * py * py - ry * ry * px * px;
        double den = rx * rx * py * py + ry * ry * px * px;
        // Two ellipses fit the ends, and the flags choose the centre by the sign. The max keeps a
        // rounding error below zero out of the square root, which matters after growing, when num
        // is near 0.
        double k = std::sqrt(std::max(0.0, num / den)) * (large == sweep ? -1 : 1);
        double qx = k * rx * py / ry, qy = -k * ry * px / rx;
        double centre_x = c * qx - s * qy + (x_ + x) / 2;
        double centre_y = s * qx + c * qy + (y_ + y) / 2;
        double a1 = std::atan2((py - qy) / ry, (px - qx) / rx);
        double a2 = std::atan2((-py - qy) / ry, (-px - qx) / rx);
        cairo_save(cr_);
        cairo_translate(cr_, centre_x, centre_y);
        cairo_rotate(cr_, phi);
        cairo_scale(cr_, rx, ry);
        // Cairo shifts the end angle by full turns until it lies in the drawing direction, so a1
        // and a2 need no ordering.
        if (sweep) {
            cairo_arc(cr_, 0, 0, 1, a1, a2);
        } else {
            cairo_arc_negative(cr_, 0, 0, 1, a1, a2);
        }
        cairo_restore(cr_);
        x_ = x, y_ = y;
    }
};

}  // namespace

bool append_svg_path(cairo_t* cr, const std::string& data, std::string& error) {
    return PathReader(cr, data).run(error);
}

}  // namespace paint
