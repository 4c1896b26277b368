#pragma once
// The raw sound of each voice kind before filters and loudness shaping.
#include <vector>

#include "voice.h"

namespace synth {

// Pitch in Hz at time t, with glide and vibrato applied.
double pitch_at(const VoiceRecipe& recipe, double base, double t);

std::vector<float> oscillator_source(const VoiceRecipe& recipe, const Note& note, int samples,
                                     double rate);
std::vector<float> pluck_source(const VoiceRecipe& recipe, const Note& note, int samples,
                                double rate);
std::vector<float> modal_source(const VoiceRecipe& recipe, const Note& note, int samples,
                                double rate);

}  // namespace synth
