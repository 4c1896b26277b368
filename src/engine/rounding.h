#pragma once
// Rounding to the nearest whole number, halves to even (the processor's default mode), as
// std::lrint rounds, but without its library call: in the code that runs for every sprite
// the call costs more than the sums around it.
#ifdef __SSE2__
#include <emmintrin.h>
#else
#include <cmath>
#endif

namespace engine {

inline int nearest_int(float value) {
#ifdef __SSE2__
    return _mm_cvtss_si32(_mm_set_ss(value));
#else
    return static_cast<int>(std::lrintf(value));
#endif
}

// Rounding down, as std::floor and a conversion to int, for values within an int's range; for
// the column and row maps of copies, where floor's library call costs more than the sums.
inline int floor_int(float value) {
    const int truncated = static_cast<int>(value);
    return truncated - (value < static_cast<float>(truncated) ? 1 : 0);
}

}  // namespace engine
