#pragma once
// Angles and circle tests of the puzzle boards, in screen pixels.

namespace puzzles {

// The direction from the first point to the second, in radians: atan2(y2 - y1, x2 - x1).
float point_angle(float x1, float y1, float x2, float y2);
// True when two circles overlap; gap receives how far their edges are apart, or how deep
// they overlap.
bool circles_overlap(float x1, float y1, float x2, float y2, float r1, float r2, float& gap);

}  // namespace puzzles
