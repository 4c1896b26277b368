/*
 * Supplies random numbers, noise, filters, slow drift and small maths helpers, worked out a sample
 * at a time. Noise and drift each own a generator, so a seed fixes their whole sequence. The
 * filters carry state between samples, and tune() replaces only their coefficients, so it can be
 * called in mid-sound.
 */
#include "dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace synth {

uint64_t Rng::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uniform() {
    // The top 53 bits are divided by 2^53, so the largest result is still just below 1.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

float Noise::next() {
    const double white = rng_.bipolar();
    switch (colour_) {
        case NoiseColour::white:
            return static_cast<float>(white);
        case NoiseColour::pink:
            // Three leaky integrators approximate the 1/f slope across the audible band.
            b0_ = 0.99765 * b0_ + white * 0.0990460;
            b1_ = 0.96300 * b1_ + white * 0.2965164;
            b2_ = 0.57000 * b2_ + white * 1.0526913;
            return static_cast<float>((b0_ + b1_ + b2_ + white * 0.1848) * 0.3);
        case NoiseColour::brown:
            // The division makes the sum leak: from 1, a full input gives (1 + 0.02) / 1.02 = 1,
            // so b0_ stays within -1 to 1.
            b0_ = (b0_ + 0.02 * white) / 1.02;
            return static_cast<float>(b0_ * 3.5);
    }
    return 0.0f;
}

void Svf::tune(double cutoff_hz, double q, double rate) {
    // tan() runs off to infinity at half the rate, so the cutoff stops short of it: 19845 Hz at
    // 44100.
    const double limited = std::clamp(cutoff_hz, 10.0, rate * 0.45);
    const double g = std::tan(kPi * limited / rate);
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

float Svf::process(float x, Mode mode) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // The states for the next sample need both v1 and v2 worked out from the old ones first.
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (mode) {
        case Mode::lowpass:
            return static_cast<float>(v2);
        case Mode::highpass:
            return static_cast<float>(x - k_ * v1 - v2);
        case Mode::bandpass:
            return static_cast<float>(k_ * v1);
    }
    return x;
}

void OnePoleLowpass::tune(double cutoff_hz, double rate) {
    coeff_ = 1.0 - std::exp(-2.0 * kPi * cutoff_hz / rate);
}

Drift::Drift(double rate_hz, double sample_rate, uint64_t seed)
    : rng_(seed), step_(rate_hz / sample_rate) {
    from_ = rng_.bipolar();
    to_ = rng_.bipolar();
}

float Drift::next() {
    pos_ += step_;
    if (pos_ >= 1.0) {
        // Keeping the remainder, rather than starting at 0, holds the average rate exact.
        pos_ -= 1.0;
        from_ = to_;
        to_ = rng_.bipolar();
    }
    // The slope is zero at both ends, so segments join without a corner; a pos_ of 0.25 blends
    // 0.15625.
    const double blend = pos_ * pos_ * (3.0 - 2.0 * pos_);
    return static_cast<float>(from_ + (to_ - from_) * blend);
}

namespace {

constexpr int kSineTableSize = 4096;

const std::array<float, kSineTableSize + 1>& sine_table() {
    static const auto table = [] {
        std::array<float, kSineTableSize + 1> values{};
        // One entry beyond the size, so that index 4095 has a neighbour to interpolate towards.
        for (int i = 0; i <= kSineTableSize; ++i) {
            values[i] = static_cast<float>(std::sin(2.0 * kPi * i / kSineTableSize));
        }
        return values;
    }();
    return table;
}

}  // namespace

float sine_of_phase(double phase) {
    const double pos = phase * kSineTableSize;
    // Phase 0.3 gives 1228.8: entry 1228 plus 0.8 of the way to 1229. Nothing wraps here, so the
    // phase must already be in range.
    const int index = static_cast<int>(pos);
    const float frac = static_cast<float>(pos - index);
    const auto& table = sine_table();
    return table[index] + frac * (table[index + 1] - table[index]);
}

double decay_exp(double x) {
    return x > 60.0 ? 0.0 : std::exp(-x);
}

double poly_blep(double phase, double dt) {
    // Only the samples within dt of the jump are corrected: with dt 0.01, phase 0.005 gives -0.25
    // and 0.995 gives 0.25.
    if (phase < dt) {
        const double t = phase / dt;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - dt) {
        const double t = (phase - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double db_to_gain(double db) {
    return std::pow(10.0, db / 20.0);
}

}  // namespace synth
