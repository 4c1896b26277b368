#pragma once
#include <cstdint>

namespace paint {

// Seeded value noise: the same seed always gives the same field, on every machine.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : seed_(seed) {}

    // A whole-number hash of a lattice point, spread over 0 to 1.
    double hash(int x, int y) const;
    // Smooth noise, 0 to 1, with one lattice cell per unit. A `period` above 0 repeats the
    // field every `period` cells across, so a texture can tile sideways.
    double value(double x, double y, int period = 0) const;
    // Octaves of value noise, each twice as fine and half as strong; about 0 to 1.
    double fbm(double x, double y, int octaves, int period = 0) const;

private:
    std::uint32_t seed_;
};

// A small deterministic generator for scattering things (stains, scratches).
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    // Uniform over [0, 1).
    double next();
    double between(double low, double high) { return low + (high - low) * next(); }

private:
    std::uint64_t state_;
};

}  // namespace paint
