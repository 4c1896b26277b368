#pragma once
// An instrument: a voice with its loudness, placement and the spread of its random variations,
// shared by effect layers and score instruments.
#include "mix.h"
#include "voice.h"

namespace synth {

struct Instrument {
    VoiceRecipe voice;
    double pitch = 440.0;  // Hz, when the caller gives none
    double length = 0.3;   // seconds held, when the caller gives none
    double level_db = 0.0;
    double pan = 0.0;
    double send = 1.0;
    double pitch_var = 0.0;  // semitones of random detuning per event
    double level_var = 0.0;  // dB of random softening per event
    int burst = 1;           // each event repeats this many times...
    double burst_gap = 0.1;  // ...this many seconds apart
};

// Renders one event (with its burst) into the mix at `time` seconds.
void play(const Instrument& instrument, double time, double frequency, double gain, double pan,
          Rng& rng, Mix& mix);

}  // namespace synth
