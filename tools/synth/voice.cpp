/*
 * Turns a recipe and a note into a mono buffer. render_voice sizes the buffer, lets the source for
 * the recipe's kind fill it, then shapes it in place with filters, drive and loudness, in that
 * order. Because drive runs before loudness, the envelope does not change how hard the signal
 * saturates. The cutoff and swell drifts XOR the note's seed with different constants, so neither
 * shares a seed with the other or with the source.
 */
#include "voice.h"

#include <algorithm>
#include <cmath>

#include "voice_sources.h"

namespace synth {
namespace {

constexpr double kLn1000 = 6.907755278982137;
constexpr int kRetuneEvery = 16;  // samples between cutoff updates of a moving filter
constexpr double kEndFade = 0.01;

double envelope_length(const Envelope& env, double gate) {
    return env.percussive ? env.attack + env.decay : gate + env.release;
}

// Release starts from the level held() gives at the gate, so a note let go early does not jump:
// with attack 0.1 and gate 0.05 it falls from 0.5, not from the peak. Percussive envelopes ignore
// the gate.
double envelope_at(const Envelope& env, double t, double gate) {
    auto held = [&env](double u) {
        if (u < env.attack) return u / env.attack;
        if (env.percussive) return decay_exp(kLn1000 * (u - env.attack) / env.decay);
        const double fall = decay_exp(5.0 * (u - env.attack) / std::max(env.decay, 1e-4));
        return env.sustain + (1.0 - env.sustain) * fall;
    };
    if (env.percussive || t < gate) return held(t);
    return held(gate) * decay_exp(kLn1000 * (t - gate) / std::max(env.release, 1e-4));
}

// Runs the enabled filters in series. tune() and process() test the same cutoffs, so a filter that
// was never tuned is never run. The recipe is held by reference and must outlive the chain.
struct FilterChain {
    Svf high, band, low;
    const VoiceRecipe& recipe;
    double rate;

    void tune(double factor) {
        if (recipe.highpass.cutoff > 0)
            high.tune(recipe.highpass.cutoff * factor, recipe.highpass.q, rate);
        if (recipe.bandpass.cutoff > 0)
            band.tune(recipe.bandpass.cutoff * factor, recipe.bandpass.q, rate);
        if (recipe.lowpass.cutoff > 0)
            low.tune(recipe.lowpass.cutoff * factor, recipe.lowpass.q, rate);
    }
    float process(float x) {
        if (recipe.highpass.cutoff > 0) x = high.process(x, Svf::Mode::highpass);
        if (recipe.bandpass.cutoff > 0) x = band.process(x, Svf::Mode::bandpass);
        if (recipe.lowpass.cutoff > 0) x = low.process(x, Svf::Mode::lowpass);
        return x;
    }
};

void apply_filters(std::vector<float>& signal, const VoiceRecipe& recipe, const Note& note,
                   double rate) {
    if (recipe.highpass.cutoff <= 0 && recipe.bandpass.cutoff <= 0 && recipe.lowpass.cutoff <= 0)
        return;
    FilterChain chain{{}, {}, {}, recipe, rate};
    const bool moving = recipe.sweep_time > 0.0 || recipe.wobble_depth > 0.0;
    // next() is called once per retune, not once per sample, so the drift is built with the rate
    // divided by kRetuneEvery.
    Drift wobble(std::max(recipe.wobble_rate, 0.01), rate / kRetuneEvery, note.seed ^ 0xa5a5u);
    chain.tune(1.0);
    for (size_t i = 0; i < signal.size(); ++i) {
        if (moving && i % kRetuneEvery == 0) {
            const double t = i / rate;
            double factor = 1.0;
            // The factor is sweep_ratio raised to the elapsed share of the sweep: ratio 0.25 gives
            // 0.5 halfway and stays at 0.25 after sweep_time. The logarithm needs a positive
            // ratio.
            if (recipe.sweep_time > 0.0) {
                factor =
                    std::exp(std::log(recipe.sweep_ratio) * std::min(t / recipe.sweep_time, 1.0));
            }
            if (recipe.wobble_depth > 0.0) factor *= std::exp2(recipe.wobble_depth * wobble.next());
            chain.tune(factor);
        }
        signal[i] = chain.process(signal[i]);
    }
}

void apply_drive(std::vector<float>& signal, double drive) {
    if (drive <= 0.0) return;
    // Dividing by tanh(drive) keeps an input of 1 at 1 while quieter samples rise: at drive 2, 0.5
    // becomes about 0.79.
    const double norm = 1.0 / std::tanh(drive);
    for (float& sample : signal)
        sample = static_cast<float>(std::tanh(drive * sample) * norm);
}

void apply_loudness(std::vector<float>& signal, const VoiceRecipe& recipe, const Note& note,
                    double rate) {
    const bool enveloped = recipe.has_env || !is_resonant(recipe.kind);
    Drift swell(std::max(recipe.swell_rate, 0.01), rate, note.seed ^ 0x3c3cu);
    // A linear fade ends every buffer near zero, since a voice may be cut while still sounding. At
    // 48 kHz a 1000-sample buffer fades from factor 1 at sample 520 to 1/480 at the last; a buffer
    // shorter than the fade is faded throughout.
    const size_t fade_from = signal.size() - std::min<size_t>(signal.size(), kEndFade * rate);
    for (size_t i = 0; i < signal.size(); ++i) {
        const double t = i / rate;
        double gain = note.gain;
        if (enveloped) gain *= envelope_at(recipe.env, t, note.gate);
        if (recipe.tremolo_depth > 0.0) {
            const double cycle = recipe.tremolo_rate * t;
            gain *=
                1.0 - recipe.tremolo_depth * (0.5 + 0.5 * sine_of_phase(cycle - std::floor(cycle)));
        }
        if (recipe.swell_depth > 0.0) gain *= 1.0 - recipe.swell_depth * (0.5 + 0.5 * swell.next());
        if (i >= fade_from)
            gain *= static_cast<double>(signal.size() - i) / (signal.size() - fade_from);
        signal[i] = static_cast<float>(signal[i] * gain);
    }
}

}  // namespace

bool is_resonant(VoiceKind kind) {
    return kind == VoiceKind::pluck || kind == VoiceKind::bell || kind == VoiceKind::marimba ||
           kind == VoiceKind::wood || kind == VoiceKind::metal;
}

double voice_length(const VoiceRecipe& recipe, const Note& note) {
    if (!is_resonant(recipe.kind)) return envelope_length(recipe.env, note.gate);
    if (recipe.has_env) return std::min(envelope_length(recipe.env, note.gate), recipe.decay);
    return recipe.decay;
}

std::vector<float> render_voice(const VoiceRecipe& recipe, const Note& note, double rate) {
    // A length that truncates to zero still yields one sample.
    const int samples = std::max(1, static_cast<int>(voice_length(recipe, note) * rate));
    std::vector<float> signal;
    if (recipe.kind == VoiceKind::pluck) {
        signal = pluck_source(recipe, note, samples, rate);
    } else if (is_resonant(recipe.kind)) {
        signal = modal_source(recipe, note, samples, rate);
    } else {
        signal = oscillator_source(recipe, note, samples, rate);
    }
    apply_filters(signal, recipe, note, rate);
    apply_drive(signal, recipe.drive);
    apply_loudness(signal, recipe, note, rate);
    return signal;
}

}  // namespace synth
