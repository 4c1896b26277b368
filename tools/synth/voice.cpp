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

struct FilterChain {
    Svf high, band, low;
    const VoiceSpec& spec;
    double rate;

    void tune(double factor) {
        if (spec.highpass.cutoff > 0)
            high.tune(spec.highpass.cutoff * factor, spec.highpass.q, rate);
        if (spec.bandpass.cutoff > 0)
            band.tune(spec.bandpass.cutoff * factor, spec.bandpass.q, rate);
        if (spec.lowpass.cutoff > 0) low.tune(spec.lowpass.cutoff * factor, spec.lowpass.q, rate);
    }
    float process(float x) {
        if (spec.highpass.cutoff > 0) x = high.process(x, Svf::Mode::highpass);
        if (spec.bandpass.cutoff > 0) x = band.process(x, Svf::Mode::bandpass);
        if (spec.lowpass.cutoff > 0) x = low.process(x, Svf::Mode::lowpass);
        return x;
    }
};

void apply_filters(std::vector<float>& signal, const VoiceSpec& spec, const Note& note,
                   double rate) {
    if (spec.highpass.cutoff <= 0 && spec.bandpass.cutoff <= 0 && spec.lowpass.cutoff <= 0) return;
    FilterChain chain{{}, {}, {}, spec, rate};
    const bool moving = spec.sweep_time > 0.0 || spec.wobble_depth > 0.0;
    Drift wobble(std::max(spec.wobble_rate, 0.01), rate / kRetuneEvery, note.seed ^ 0xa5a5u);
    chain.tune(1.0);
    for (size_t i = 0; i < signal.size(); ++i) {
        if (moving && i % kRetuneEvery == 0) {
            const double t = i / rate;
            double factor = 1.0;
            if (spec.sweep_time > 0.0) {
                factor = std::exp(std::log(spec.sweep_ratio) * std::min(t / spec.sweep_time, 1.0));
            }
            if (spec.wobble_depth > 0.0) factor *= std::exp2(spec.wobble_depth * wobble.next());
            chain.tune(factor);
        }
        signal[i] = chain.process(signal[i]);
    }
}

void apply_drive(std::vector<float>& signal, double drive) {
    if (drive <= 0.0) return;
    const double norm = 1.0 / std::tanh(drive);
    for (float& sample : signal)
        sample = static_cast<float>(std::tanh(drive * sample) * norm);
}

void apply_loudness(std::vector<float>& signal, const VoiceSpec& spec, const Note& note,
                    double rate) {
    const bool enveloped = spec.has_env || !is_resonant(spec.kind);
    Drift swell(std::max(spec.swell_rate, 0.01), rate, note.seed ^ 0x3c3cu);
    const size_t fade_from = signal.size() - std::min<size_t>(signal.size(), kEndFade * rate);
    for (size_t i = 0; i < signal.size(); ++i) {
        const double t = i / rate;
        double gain = note.gain;
        if (enveloped) gain *= envelope_at(spec.env, t, note.gate);
        if (spec.tremolo_depth > 0.0) {
            const double cycle = spec.tremolo_rate * t;
            gain *=
                1.0 - spec.tremolo_depth * (0.5 + 0.5 * sine_of_phase(cycle - std::floor(cycle)));
        }
        if (spec.swell_depth > 0.0) gain *= 1.0 - spec.swell_depth * (0.5 + 0.5 * swell.next());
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

double voice_length(const VoiceSpec& spec, const Note& note) {
    if (!is_resonant(spec.kind)) return envelope_length(spec.env, note.gate);
    if (spec.has_env) return std::min(envelope_length(spec.env, note.gate), spec.decay);
    return spec.decay;
}

std::vector<float> render_voice(const VoiceSpec& spec, const Note& note, double rate) {
    const int samples = std::max(1, static_cast<int>(voice_length(spec, note) * rate));
    std::vector<float> signal;
    if (spec.kind == VoiceKind::pluck) {
        signal = pluck_source(spec, note, samples, rate);
    } else if (is_resonant(spec.kind)) {
        signal = modal_source(spec, note, samples, rate);
    } else {
        signal = oscillator_source(spec, note, samples, rate);
    }
    apply_filters(signal, spec, note, rate);
    apply_drive(signal, spec.drive);
    apply_loudness(signal, spec, note, rate);
    return signal;
}

}  // namespace synth
