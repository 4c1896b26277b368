#pragma once
// Building blocks of every voice: seeded randomness, noise, filters and slow random drift.
#include <cstdint>

namespace synth {

constexpr double kPi = 3.14159265358979323846;

// A small deterministic generator (splitmix64), so a recipe renders to the same samples on every
// run and every machine.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    double uniform();  // 0 <= x < 1
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double bipolar() { return range(-1.0, 1.0); }

private:
    uint64_t state_;
};

enum class NoiseColour { white, pink, brown };

class Noise {
public:
    Noise(NoiseColour colour, uint64_t seed) : colour_(colour), rng_(seed) {}
    float next();

private:
    NoiseColour colour_;
    Rng rng_;
    double b0_ = 0, b1_ = 0, b2_ = 0;
};

// Zero-delay-feedback state-variable filter: stays stable and click-free while its cutoff moves.
class Svf {
public:
    enum class Mode { lowpass, highpass, bandpass };
    void tune(double cutoff_hz, double q, double rate);
    // The band output is scaled to unity gain at the centre, so resonance changes colour, not
    // level.
    float process(float x, Mode mode);

private:
    double k_ = 1.4, a1_ = 0, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0;
};

class OnePoleLowpass {
public:
    void tune(double cutoff_hz, double rate);
    float process(float x) { return state_ = static_cast<float>(state_ + coeff_ * (x - state_)); }

private:
    double coeff_ = 1.0;
    float state_ = 0.0f;
};

// Random points joined by smooth S-curves: the unsteady breath of wind, flames and swells.
class Drift {
public:
    Drift(double rate_hz, double sample_rate, uint64_t seed);
    float next();  // -1 .. 1

private:
    Rng rng_;
    double step_;
    double pos_ = 0.0;
    double from_, to_;
};

// sin(2 pi phase) for phase in [0, 1), from a table: long beds of many sine voices would
// otherwise spend most of their time in the maths library.
float sine_of_phase(double phase);

// exp(-x) that is 0 beyond the point where it no longer matters, without the slow underflow path.
double decay_exp(double x);

// Band-limiting correction for the jumps of saw and square oscillators.
double poly_blep(double phase, double dt);

double db_to_gain(double db);

}  // namespace synth
