/*
 * Plain float geometry for the boards: a direction by arctangent and a signed edge distance that
 * decides whether circles overlap.
 */
#include "puzzles/puzzle_geometry.h"

#include <cmath>

#include "resources/geometry.h"

namespace puzzles {

float point_angle(float x1, float y1, float x2, float y2) {
    return std::atan2(y2 - y1, x2 - x1);
}

bool circles_overlap(float x1, float y1, float x2, float y2, float r1, float r2, float& gap) {
    const float d = resources::point_distance(x1, y1, x2, y2) - (r1 + r2);
    gap = std::fabs(d);
    // Circles that only touch give 0 and do not count as overlapping.
    return d < 0;
}

}  // namespace puzzles
