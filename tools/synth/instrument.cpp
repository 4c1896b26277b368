/*
 * Renders one event as a burst of voices, drawing detuning and softening once for the whole burst
 * but a new seed for each repeat.
 */
#include "instrument.h"

#include <cmath>

namespace synth {

void play(const Instrument& instrument, double time, double frequency, double gain, double pan,
          Rng& rng, Mix& mix) {
    // With a pitch_var of 12, a draw of -1 halves the frequency.
    const double detune = std::exp2(rng.bipolar() * instrument.pitch_var / 12.0);
    const double soften = db_to_gain(-rng.uniform() * instrument.level_var);
    for (int b = 0; b < instrument.burst; ++b) {
        Note note;
        note.frequency = frequency * detune;
        note.gate = instrument.length;
        note.gain = gain * soften * db_to_gain(instrument.level_db);
        note.seed = rng.next();
        const auto voice = render_voice(instrument.voice, note, mix.rate());
        mix.add(voice, mix.to_samples(time + b * instrument.burst_gap), pan, instrument.send);
    }
}

}  // namespace synth
