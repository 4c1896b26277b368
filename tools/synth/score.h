#pragma once
// Music and ambience: a score of instruments, note sections, continuous beds and randomly
// scattered events, usually rendered as a seamless loop.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "instrument.h"
#include "recipe_text.h"

namespace synth {

struct NoteLine {
    Line line;
    std::string instrument;
    int steps_per_beat = 1;
    std::vector<std::string> tokens;  // notes or chords ("D3+A3", "F4:0.6"), "." rest, "-" hold
};

struct Section {
    int bars = 1;
    std::vector<NoteLine> lines;  // each repeats until the section is full
};

struct Bed {
    std::string instrument;
    double width = 0.0;  // above 0: two independent copies panned to -width and +width
    std::vector<double> pitches;
};

struct Scatter {
    std::string instrument;
    double per_minute = 10.0;
    double low = 440.0, high = 440.0;  // pitch range, Hz
    double pan_spread = 0.0;
};

struct Score {
    int channels = 2;
    double rate = 44100.0;
    double tempo = 80.0;
    int meter = 4;
    std::optional<double> length;  // seconds; else the arrangement's length
    bool loop = true;
    double crossfade = 3.0;  // seconds over which a bed's end blends into its start
    double humanise = 0.0;   // seconds of random timing spread of notes
    Finish finish;
    uint64_t seed = 1;
    std::map<std::string, Instrument> instruments;
    std::map<std::string, Section> sections;
    std::vector<std::string> arrangement;
    std::vector<Bed> beds;
    std::vector<Scatter> scatters;

    double bar_seconds() const { return meter * 60.0 / tempo; }
    double arrangement_seconds() const;
    double total_seconds() const { return length ? *length : arrangement_seconds(); }
};

Score parse_score(const std::string& path);

Mix render_score(const Score& score);

}  // namespace synth
