/*
 * Renders a parsed score into one Mix: the arranged notes first, then the beds, then the scattered
 * events, and finally the finishing pass over the sum. All three parts draw from a single Rng
 * seeded by the score, so adding, removing or reordering draws in one part changes the random
 * values the later ones receive. Instruments and sections are looked up with at(), which throws
 * for an unknown name.
 */
#include "score.h"

#include <cmath>

namespace synth {
namespace {

struct Chord {
    std::vector<double> pitches;
    double velocity = 1.0;
};

// Splits a token into pitches and an optional velocity: "D3+A3:0.6" gives about 146.8 and 220 Hz,
// both at 0.6.
Chord parse_chord(const NoteLine& notes, const std::string& token) {
    Chord chord;
    std::string body = token;
    const auto colon = token.find(':');
    if (colon != std::string::npos) {
        body = token.substr(0, colon);
        // Wrapping the text after the colon in a Line of its own lets number_at check it and
        // report the score's real file and line.
        Line velocity{notes.line.file, notes.line.number, {"velocity", token.substr(colon + 1)}};
        chord.velocity = number_at(velocity, 1);
    }
    size_t start = 0;
    // The "<=" allows one more round when the text ends in "+", so "D3+" yields an empty last word
    // and is refused instead of passing as "D3".
    while (start <= body.size()) {
        const auto plus = body.find('+', start);
        const std::string word =
            body.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        double hz = 0.0;
        if (!parse_pitch(word, hz)) fail(notes.line, "\"" + token + "\" is not a note or chord");
        chord.pitches.push_back(hz);
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return chord;
}

// Plays one note line through a section starting at `start` seconds, repeating the line's
// steps until the section is full; "-" holds the note before it one step longer.
void play_line(const Score& score, const NoteLine& notes, int bars, double start, Rng& rng,
               Mix& mix) {
    const Instrument& base = score.instruments.at(notes.instrument);
    // At tempo 80 with 2 steps per beat a step lasts 60 / 80 / 2 = 0.375 s, and 2 bars of meter 4
    // hold 16 steps.
    const double step = 60.0 / score.tempo / notes.steps_per_beat;
    const int steps = bars * score.meter * notes.steps_per_beat;
    const int count = static_cast<int>(notes.tokens.size());
    for (int i = 0; i < steps; ++i) {
        const std::string& token = notes.tokens[i % count];
        if (token == "." || token == "-") continue;
        // Counts the "-" tokens that follow, also across the point where the pattern repeats, but
        // not past the section's end. With 0.375 s steps, "A4 - - C4" holds A4 for 3 steps, 1.125
        // s.
        int held = 1;
        while (i + held < steps && notes.tokens[(i + held) % count] == "-")
            ++held;
        Instrument instrument = base;
        instrument.length = held * step;
        const Chord chord = parse_chord(notes, token);
        for (double hz : chord.pitches) {
            // Each pitch of a chord gets its own jitter, so the chord spreads slightly. The draw
            // happens even when humanise is 0, which keeps the random sequence the same length.
            const double jitter = score.humanise * rng.bipolar();
            play(instrument, std::max(0.0, start + i * step + jitter), hz, chord.velocity,
                 instrument.pan, rng, mix);
        }
    }
}

void play_arrangement(const Score& score, Rng& rng, Mix& mix) {
    const double arrangement = score.arrangement_seconds();
    // A score may have a length and no arrangement; without this return, `pass` would grow by 0
    // and the loop below would not end.
    if (arrangement <= 0.0) return;
    const double total = score.total_seconds();
    // The margin stops rounding error from starting an extra pass at the very end. The last pass
    // is played whole: 12 s of arrangement in a 30 s score starts at 0, 12 and 24 and runs to 36.
    for (double pass = 0.0; pass < total - 1e-6; pass += arrangement) {
        double start = pass;
        for (const std::string& name : score.arrangement) {
            const Section& section = score.sections.at(name);
            for (const NoteLine& notes : section.lines)
                play_line(score, notes, section.bars, start, rng, mix);
            start += section.bars * score.bar_seconds();
        }
    }
}

// A bed sounds through the whole loop and past its end by the crossfade; its end fades out as
// its start fades in, so after the loop is folded the two halves blend with equal power.
void play_beds(const Score& score, Rng& rng, Mix& mix) {
    const double total = score.total_seconds();
    const long loop = mix.to_samples(total);
    // The fade may not be longer than the loop, or the fade-in would reach into the tail.
    const long fade = std::min(mix.to_samples(score.crossfade), loop);
    for (const Bed& bed : score.beds) {
        const Instrument& instrument = score.instruments.at(bed.instrument);
        const std::vector<double> pitches =
            bed.pitches.empty() ? std::vector<double>{instrument.pitch} : bed.pitches;
        const std::vector<double> pans = bed.width > 0.0
                                             ? std::vector<double>{-bed.width, bed.width}
                                             : std::vector<double>{instrument.pan};
        for (double hz : pitches) {
            for (double pan : pans) {
                Note note{hz, total + score.crossfade + 1.0, db_to_gain(instrument.level_db),
                          rng.next()};
                std::vector<float> voice = render_voice(instrument.voice, note, mix.rate());
                // The note asks for a second more than loop and crossfade; this sets the voice to
                // exactly loop + fade samples, cutting it or padding it with silence.
                voice.resize(loop + fade, 0.0f);
                for (long i = 0; i < fade; ++i) {
                    // Sample loop + i is folded onto sample i. At i = 0 the head is silent and the
                    // tail at full level, so the sound carries on from the last loop sample;
                    // halfway both stand at 0.707.
                    const double angle = kPi / 2.0 * i / fade;
                    voice[i] *= static_cast<float>(std::sin(angle));
                    voice[loop + i] *= static_cast<float>(std::cos(angle));
                }
                mix.add(voice, 0, pan, instrument.send);
            }
        }
    }
}

void play_scatters(const Score& score, Rng& rng, Mix& mix) {
    const double total = score.total_seconds();
    for (const Scatter& scatter : score.scatters) {
        const Instrument& instrument = score.instruments.at(scatter.instrument);
        // The count is fixed by the rate and only the times are random: 10 per minute over 30 s
        // gives 5 events.
        const int count = static_cast<int>(std::lround(scatter.per_minute * total / 60.0));
        const double ratio = std::log(scatter.high / scatter.low);
        for (int i = 0; i < count; ++i) {
            // Separate statements fix the order of the draws; as arguments of one call they could
            // be evaluated in any order.
            const double time = rng.uniform() * total;
            // Pitch is spread evenly by ratio, not by Hz: between 200 and 800 a draw of 0.5 gives
            // 400.
            const double hz = scatter.low * std::exp(ratio * rng.uniform());
            const double pan = instrument.pan + scatter.pan_spread * rng.bipolar();
            play(instrument, time, hz, 1.0, pan, rng, mix);
        }
    }
}

}  // namespace

Mix render_score(const Score& score) {
    Mix mix(score.channels, score.rate);
    Rng rng(score.seed);
    play_arrangement(score, rng, mix);
    play_beds(score, rng, mix);
    play_scatters(score, rng, mix);
    Finish finish = score.finish;
    // This is the same length that play_beds placed its fades around, so the fold meets them
    // exactly.
    if (score.loop) finish.loop_seconds = score.total_seconds();
    mix.finish(finish);
    return mix;
}

}  // namespace synth
