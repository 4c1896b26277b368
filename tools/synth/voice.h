#pragma once
// One sounding note of one instrument, rendered to a mono buffer.
#include <cstdint>
#include <vector>

#include "dsp.h"

namespace synth {

enum class VoiceKind { sine, triangle, saw, square, noise, fm, pluck, bell, marimba, wood, metal };

// Oscillators, noise and FM follow the envelope; the resonant kinds (pluck and the struck modal
// kinds) ring out by their own decay unless an envelope is set on them.
bool is_resonant(VoiceKind kind);

struct Envelope {
    bool percussive = false;  // attack, then an exponential fall that reaches -60 dB after `decay`
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 1.0;  // share of the peak held while the note is down (adsr only)
    double release = 0.08;
};

struct FilterSetting {
    double cutoff = 0.0;  // 0: filter off
    double q = 0.707;
};

struct VoiceRecipe {
    VoiceKind kind = VoiceKind::sine;
    NoiseColour colour = NoiseColour::white;
    Envelope env;
    bool has_env = false;
    double decay = 1.0;   // resonant kinds: seconds to -60 dB of the fundamental
    double bright = 0.5;  // resonant kinds: strength of the upper partials, 0.5 neutral
    double glide_ratio = 1.0, glide_time = 0.0;      // pitch slides exponentially to ratio x pitch
    double vibrato_rate = 0.0, vibrato_depth = 0.0;  // depth in semitones
    double tremolo_rate = 0.0, tremolo_depth = 0.0;
    double swell_rate = 0.0, swell_depth = 0.0;    // random slow change of loudness
    double wobble_rate = 0.0, wobble_depth = 0.0;  // random slow change of cutoffs, in octaves
    FilterSetting lowpass, highpass, bandpass;
    double sweep_ratio = 1.0, sweep_time = 0.0;  // cutoffs slide exponentially to ratio x cutoff
    double fm_ratio = 0.0, fm_index = 0.0, fm_decay = 0.0;
    int unison = 1;
    double detune_cents = 0.0;
    double drive = 0.0;  // soft saturation, 0 off
};

struct Note {
    double frequency = 440.0;
    double gate = 0.3;  // seconds the note is held
    double gain = 1.0;
    uint64_t seed = 1;
};

// Seconds from the note's start until it has died away.
double voice_length(const VoiceRecipe& recipe, const Note& note);

std::vector<float> render_voice(const VoiceRecipe& recipe, const Note& note, double rate);

}  // namespace synth
