#pragma once
// Sound effects: a recipe of layers, each an instrument played once or as scattered grains.
#include <string>

#include "mix.h"

namespace synth {

constexpr double kEffectRate = 44100.0;

// Renders the effect recipe at `path` into a finished mono mix. Throws std::runtime_error
// naming the file and line of a mistake.
Mix render_effect(const std::string& path);

}  // namespace synth
