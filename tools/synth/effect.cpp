/*
 * Builds an effect in two passes: the recipe's lines are first gathered into layers and common
 * settings, then each layer's grains are played into one mono mix, which is finished last. A
 * setting goes to the latest layer if that accepts it, and otherwise to the common settings. All
 * grains draw from one generator in order, so changing an early layer can alter the random
 * variations of later ones.
 */
#include "effect.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "instrument.h"
#include "recipe_text.h"

namespace synth {
namespace {

struct Layer {
    Instrument instrument;
    double at = 0.0;
    int grains = 1;       // copies of the layer...
    double spread = 0.0;  // ...scattered at random over this many seconds after `at`
};

bool set_layer_param(Layer& layer, const Line& line) {
    const std::string& key = line.words[0];
    if (key == "at") {
        layer.at = number_at(line, 1);
    } else if (key == "grains") {
        // Zero or negative counts still give one grain.
        layer.grains = std::max(1, static_cast<int>(number_at(line, 1)));
        layer.spread = number_at(line, 2);
    } else {
        return set_instrument_param(layer.instrument, line);
    }
    return true;
}

}  // namespace

Mix render_effect(const std::string& path) {
    Finish finish;
    uint64_t seed = 1;
    std::vector<Layer> layers;
    for (const Line& line : read_recipe(path)) {
        if (line.words[0] == "layer") {
            layers.emplace_back();
            layers.back().instrument.voice.kind = parse_kind(line, 1);
        } else if (!layers.empty() && set_layer_param(layers.back(), line)) {
            continue;
        } else if (!set_common_param(finish, seed, line)) {
            fail(line, "unknown setting \"" + line.words[0] + "\"");
        }
    }
    if (layers.empty()) throw std::runtime_error(path + ": no layer");

    Mix mix(1, kEffectRate);
    Rng rng(seed);
    for (const Layer& layer : layers) {
        for (int g = 0; g < layer.grains; ++g) {
            // A single grain draws no random time and starts exactly at the layer's `at`.
            const double time = layer.at + (layer.grains > 1 ? rng.uniform() * layer.spread : 0.0);
            play(layer.instrument, time, layer.instrument.pitch, 1.0, 0.0, rng, mix);
        }
    }
    mix.finish(finish);
    return mix;
}

}  // namespace synth
