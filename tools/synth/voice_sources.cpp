/*
 * Generates the unfiltered samples of a voice by one of three routes: phase accumulators for
 * oscillators and FM (with plain noise as a special case), a recirculating delay line for plucks,
 * and a sum of decaying resonators for struck objects. Oscillators and FM take their pitch from
 * pitch_at sample by sample, so glide and vibrato act on them, while the pluck and struck routes
 * use the note's frequency as it stands. Randomness is seeded from the note, so the same inputs
 * repeat the same sound.
 */
#include "voice_sources.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

constexpr double kLn1000 = 6.907755278982137;  // -60 dB as a natural-log amplitude ratio

struct Partial {
    double ratio, amp, decay;  // decay relative to the fundamental's
};

// Mode tables of struck objects: ratios of a soft chime, a tuned bar, a small wooden block and an
// inharmonic bit of metal.
const std::vector<Partial>& partials_of(VoiceKind kind) {
    // Keep the rows in ascending ratio: modal_source stops at the first partial that is too high
    // and would skip any lower one behind it. A kind without a case below gets the bell table.
    static const std::vector<Partial> bell = {{1.0, 1.0, 1.0},    {2.0, 0.55, 0.7},
                                              {3.01, 0.3, 0.5},   {4.16, 0.22, 0.35},
                                              {5.43, 0.14, 0.25}, {6.79, 0.08, 0.18}};
    static const std::vector<Partial> marimba = {
        {1.0, 1.0, 1.0}, {3.93, 0.3, 0.3}, {9.24, 0.08, 0.12}};
    static const std::vector<Partial> wood = {
        {1.0, 1.0, 1.0}, {2.61, 0.6, 0.6}, {4.23, 0.35, 0.4}, {6.31, 0.2, 0.3}};
    static const std::vector<Partial> metal = {{1.0, 1.0, 1.0},  {2.44, 0.8, 0.8},
                                               {3.91, 0.6, 0.6}, {5.63, 0.5, 0.5},
                                               {7.29, 0.4, 0.4}, {9.81, 0.25, 0.3}};
    switch (kind) {
        case VoiceKind::marimba:
            return marimba;
        case VoiceKind::wood:
            return wood;
        case VoiceKind::metal:
            return metal;
        default:
            return bell;
    }
}

// The mallet's knock: a short burst of darkened noise at the start of a struck note.
double mallet_share(VoiceKind kind) {
    switch (kind) {
        case VoiceKind::wood:
            return 0.5;
        case VoiceKind::marimba:
            return 0.15;
        case VoiceKind::metal:
            return 0.2;
        default:
            return 0.0;
    }
}

void add_mallet(std::vector<float>& out, const VoiceRecipe& recipe, const Note& note, double rate) {
    // A bright of 0.5 leaves the table's share unchanged, 1 doubles it and 0 removes the knock.
    const double share = mallet_share(recipe.kind) * 2.0 * recipe.bright;
    if (share <= 0.0) return;
    Noise noise(NoiseColour::white, note.seed ^ 0x5bd1e995u);
    OnePoleLowpass dark;
    dark.tune(std::min(note.frequency * 6.0, rate * 0.4), rate);
    // The burst lasts 6 ms, or the whole buffer if that is shorter. If the length comes out as
    // zero the loop does not run, so the division by length below is never reached.
    const int length = std::min<int>(out.size(), static_cast<int>(0.006 * rate));
    for (int i = 0; i < length; ++i) {
        const double fall = std::exp(-kLn1000 * i / length);
        out[i] += static_cast<float>(share * fall * dark.process(noise.next()));
    }
}

// Expects phase in [0, 1) and dt as the phase step per sample, which sets how wide poly_blep
// smooths a jump. The triangle has corners but no jumps, so it goes without that correction.
float oscillator_wave(VoiceKind kind, double phase, double dt) {
    switch (kind) {
        case VoiceKind::triangle:
            return static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
        case VoiceKind::saw:
            return static_cast<float>(2.0 * phase - 1.0 - poly_blep(phase, dt));
        case VoiceKind::square: {
            double value = phase < 0.5 ? 1.0 : -1.0;
            // The square jumps twice per cycle: up at phase 0 and down at 0.5. The second
            // correction shifts the phase by half a cycle to reach the falling edge, and is
            // subtracted because that jump goes the other way.
            value += poly_blep(phase, dt);
            value -= poly_blep(std::fmod(phase + 0.5, 1.0), dt);
            return static_cast<float>(value);
        }
        default:
            return sine_of_phase(phase);
    }
}

std::vector<float> noise_source(const VoiceRecipe& recipe, const Note& note, int samples) {
    std::vector<float> out(samples);
    Noise noise(recipe.colour, note.seed);
    for (float& sample : out)
        sample = noise.next();
    return out;
}

std::vector<float> fm_source(const VoiceRecipe& recipe, const Note& note, int samples,
                             double rate) {
    std::vector<float> out(samples);
    double carrier = 0.0, modulator = 0.0;
    for (int i = 0; i < samples; ++i) {
        const double t = i / rate;
        const double f = pitch_at(recipe, note.frequency, t);
        // fm_decay is a time constant, not a -60 dB time: the index is down to about 37% after
        // fm_decay seconds. Zero keeps the index constant.
        const double index = recipe.fm_decay > 0.0
                                 ? recipe.fm_index * std::exp(-t / recipe.fm_decay)
                                 : recipe.fm_index;
        // The index is in radians and phases are in cycles, hence the division by 2 pi. The sum
        // can go negative, so floor does the wrapping: -0.25 becomes 0.75, where fmod would leave
        // it negative.
        const double bent = carrier + index * sine_of_phase(modulator) / (2.0 * kPi);
        out[i] = sine_of_phase(bent - std::floor(bent));
        carrier = std::fmod(carrier + f / rate, 1.0);
        modulator = std::fmod(modulator + f * recipe.fm_ratio / rate, 1.0);
    }
    return out;
}

}  // namespace

double pitch_at(const VoiceRecipe& recipe, double base, double t) {
    double f = base;
    // Moves by equal musical intervals in equal times: from 440 Hz with ratio 2, the halfway point
    // is about 622 Hz, not 660. After glide_time the pitch stays at the target.
    if (recipe.glide_time > 0.0 && recipe.glide_ratio != 1.0) {
        f *= std::exp(std::log(recipe.glide_ratio) * std::min(t / recipe.glide_time, 1.0));
    }
    if (recipe.vibrato_depth != 0.0) {
        f *= std::exp2(recipe.vibrato_depth * std::sin(2.0 * kPi * recipe.vibrato_rate * t) / 12.0);
    }
    return f;
}

std::vector<float> oscillator_source(const VoiceRecipe& recipe, const Note& note, int samples,
                                     double rate) {
    if (recipe.kind == VoiceKind::noise) return noise_source(recipe, note, samples);
    if (recipe.kind == VoiceKind::fm) return fm_source(recipe, note, samples, rate);
    std::vector<float> out(samples, 0.0f);
    // The pitch curve is worked out once and shared by the unison voices, which differ only in a
    // constant detune factor and their starting phase.
    std::vector<double> step(samples);
    for (int i = 0; i < samples; ++i)
        step[i] = pitch_at(recipe, note.frequency, i / rate) / rate;
    const int voices = std::max(recipe.unison, 1);
    Rng rng(note.seed);
    for (int v = 0; v < voices; ++v) {
        // Spreads the voices evenly from -1 to 1, so three voices at 10 cents sit at -10, 0 and
        // +10. A single voice is handled apart because voices - 1 would be zero.
        const double spread = voices == 1 ? 0.0 : 2.0 * v / (voices - 1) - 1.0;
        const double detune = std::exp2(spread * recipe.detune_cents / 1200.0);
        double phase = voices == 1 ? 0.0 : rng.uniform();
        for (int i = 0; i < samples; ++i) {
            const double dt = step[i] * detune;
            out[i] += oscillator_wave(recipe.kind, phase, dt);
            phase += dt;
            // One subtraction is enough only while dt stays below 1, that is, while the pitch is
            // under the sample rate.
            if (phase >= 1.0) phase -= 1.0;
        }
    }
    // Voices with unrelated phases add in power rather than amplitude, so four of them are scaled
    // by 0.5, not 0.25.
    const float norm = static_cast<float>(1.0 / std::sqrt(static_cast<double>(voices)));
    for (float& sample : out)
        sample *= norm;
    return out;
}

// Karplus-Strong string: a noise burst circulating in a tuned, slightly lossy delay line.
std::vector<float> pluck_source(const VoiceRecipe& recipe, const Note& note, int samples,
                                double rate) {
    std::vector<float> out(samples, 0.0f);
    // The two-point average in the loop adds half a sample of delay; an allpass tunes the rest.
    const double loop = std::max(rate / note.frequency - 0.5, 2.0);
    const int whole = static_cast<int>(loop);
    const double frac = loop - whole;
    // Gives the allpass a delay of about frac samples at low frequencies: frac 0.5 yields a
    // coefficient of 1/3.
    const double allpass = (1.0 - frac) / (1.0 + frac);
    // Loss per period, chosen so that decay * frequency passes multiply to 1/1000. With decay 1
    // and 440 Hz it is about 0.984.
    const double feedback = std::pow(10.0, -3.0 / (recipe.decay * note.frequency));

    std::vector<double> line(whole + 1, 0.0);
    Noise noise(NoiseColour::white, note.seed);
    OnePoleLowpass soften;
    // bright shapes only the starting burst, not the loop: at 0.5 the noise is darkened from 13
    // times the note's frequency.
    soften.tune(note.frequency * (1.0 + 24.0 * recipe.bright), rate);
    for (int i = 0; i <= whole; ++i)
        line[i] = soften.process(noise.next());

    int pos = 0;
    double previous = 0.0, ap_in = 0.0, ap_out = 0.0;
    for (int i = 0; i < samples; ++i) {
        // Read the slot before it is overwritten below; the output takes this value, so the first
        // lap plays the burst itself.
        const double current = line[pos];
        const double averaged = 0.5 * (current + previous);
        previous = current;
        const double tuned = allpass * averaged + ap_in - allpass * ap_out;
        ap_in = averaged;
        ap_out = tuned;
        line[pos] = feedback * tuned;
        out[i] = static_cast<float>(current);
        pos = pos == whole ? 0 : pos + 1;
    }
    return out;
}

// Struck object: a handful of exponentially decaying partials, each a two-pole resonator.
std::vector<float> modal_source(const VoiceRecipe& recipe, const Note& note, int samples,
                                double rate) {
    std::vector<float> out(samples, 0.0f);
    const auto& partials = partials_of(recipe.kind);
    for (size_t p = 0; p < partials.size(); ++p) {
        const double f = note.frequency * partials[p].ratio;
        // Drops partials close to or above half the sample rate, where they would alias. At 48 kHz
        // the limit is 21600 Hz, so a 3000 Hz metal note keeps four of its six partials.
        if (f > rate * 0.45) break;
        const double amp = partials[p].amp * (p == 0 ? 1.0 : 2.0 * recipe.bright);
        // Per-sample factor that brings this partial to 1/1000 after its own decay time: a 2 s
        // bell's third partial takes 1 s.
        const double r = std::exp(-kLn1000 / (recipe.decay * partials[p].decay * rate));
        const double w = 2.0 * kPi * f / rate;
        const double c1 = 2.0 * r * std::cos(w), c2 = r * r;
        // These starting values make the recursion yield amp * r^i * sin(w * i) without a sine
        // call per sample. Sample 0 would be zero, so the loop starts at 1 and the note begins
        // without a step.
        double y2 = 0.0, y1 = amp * r * std::sin(w);
        for (int i = 1; i < samples; ++i) {
            out[i] += static_cast<float>(y1);
            const double y = c1 * y1 - c2 * y2;
            y2 = y1;
            y1 = y;
        }
    }
    add_mallet(out, recipe, note, rate);
    return out;
}

}  // namespace synth
