#include "resources/geometry.h"

#include <cmath>

namespace resources {

bool InRect(float px, float py, float x, float y, float w, float h) {
    return x < px && px < x + w && y < py && py < y + h;
}

void Approach(float& value, float target, float factor) {
    value += (target - value) * factor;
}

// The three tests run one after the other on the updated value, so a step that overshoots
// is taken back by the second and the snap then lands on the target.
void StepTowards(float& value, float target, float step) {
    if (value < target) value += step;
    if (value > target) value -= step;
    if (std::fabs(value - target) < step) value = target;
}

float point_distance(float x1, float y1, float x2, float y2) {
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

}  // namespace resources
