/*
 * Turns integer lattice points into repeatable pseudo-random numbers and builds smooth noise on
 * them: fbm sums octaves of value, which blends the hashes of the four lattice points around a
 * position. Noise keeps only its seed, so calls may come in any order, whereas Scatter advances
 * its state with each draw.
 */
#include "noise.h"

#include <cmath>

namespace paint {
namespace {

std::uint32_t mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

double smooth(double t) {
    return t * t * (3 - 2 * t);
}

int wrap(int i, int period) {
    if (period <= 0) return i;
    int m = i % period;
    // C++ remainders take the sign of the dividend: with period 4, i = -1 gives m = -1, which
    // becomes 3.
    return m < 0 ? m + period : m;
}

}  // namespace

double Noise::hash(int x, int y) const {
    std::uint32_t h = mix(static_cast<std::uint32_t>(x) * 0x9e3779b1u ^
                          mix(static_cast<std::uint32_t>(y) + 0x632be5abu) ^ seed_);
    return (h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

double Noise::value(double x, double y, int period) const {
    double fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    double tx = smooth(x - fx), ty = smooth(y - fy);
    int x0 = wrap(ix, period), x1 = wrap(ix + 1, period);
    double top = hash(x0, iy) + (hash(x1, iy) - hash(x0, iy)) * tx;
    double bottom = hash(x0, iy + 1) + (hash(x1, iy + 1) - hash(x0, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

double Noise::fbm(double x, double y, int octaves, int period) const {
    double sum = 0, weight = 0.5, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += value(x, y, period) * weight;
        total += weight;
        x = x * 2 + 17.3;
        y = y * 2 + 5.1;
        // The period doubles along with x, so the finer octaves repeat over the same original
        // width.
        period *= 2;
        weight *= 0.5;
    }
    return sum / total;
}

double Scatter::next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return ((state_ * 2685821657736338717ull) >> 40) / static_cast<double>(1ull << 24);
}

}  // namespace paint
