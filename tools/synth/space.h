#pragma once
// The room around the sounds: a feedback echo and a small stereo reverb.
#include <vector>

namespace synth {

struct EchoSetting {
    double time = 0.0;  // seconds between repeats; 0 off
    double feedback = 0.3;
    double mix = 0.3;
};

struct ReverbSetting {
    double mix = 0.0;   // wet level against the dry signal; 0 off
    double size = 0.5;  // 0 small room .. 1 large hall
    double damp = 0.5;  // how fast the highs die in the tail
};

// Echo in place; the repeats are darkened a little each time, like a real reflection.
void apply_echo(std::vector<float>& signal, const EchoSetting& echo, double rate);

// Seconds the reverb needs to fall silent after its input stops.
double reverb_tail(const ReverbSetting& reverb);

// Parallel combs into series allpasses; the right channel's delays are offset so the two sides
// stay uncorrelated. Returns the wet signal of both sides for the mono input.
void render_reverb(const std::vector<float>& input, const ReverbSetting& reverb, double rate,
                   std::vector<float>& wet_left, std::vector<float>& wet_right);

}  // namespace synth
