#pragma once

namespace resources {

// True when x < px < x + w and y < py < y + h: a point on the border is outside.
bool InRect(float px, float py, float x, float y, float w, float h);
// Eased step: value moves by (target - value) x factor.
void Approach(float& value, float target, float factor);
// Linear step that snaps onto the target once within one step of it.
void StepTowards(float& value, float target, float step);
float point_distance(float x1, float y1, float x2, float y2);

}  // namespace resources
