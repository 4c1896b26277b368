#pragma once
// Where a copy written into the software screen takes its texels: the texel column under each
// pixel of a row, and the texel row under each row of pixels.
#include <vector>

namespace engine::detail {

// The texel under each pixel centre of first..last (pixels) of a span drawn from q0 to q1 with
// src_len texels from src0 (negative when mirrored), clamped to a picture's side of size.
void texels_under(float q0, float q1, float src0, float src_len, int first, int last, int size,
                  std::vector<int>& out);

// For a smoothed copy, as a graphics card's linear filtering does: the texel at or left of each
// pixel centre, and the weight out of 256 of the one after it; clamped to the source, where the
// weight is 0.
void samples_under(float q0, float q1, float src0, float src_len, int first, int last, int size,
                   std::vector<int>& texels, std::vector<int>& weights);

}  // namespace engine::detail
