#pragma once
// Reading the plain-text recipe and score files: words per line, numbers, pitches and the
// instrument settings both formats share.
#include <string>
#include <vector>

#include "instrument.h"

namespace synth {

struct Line {
    std::string file;
    int number = 0;
    std::vector<std::string> words;
};

// Non-empty lines split into words; a word starting with "#" begins a comment.
std::vector<Line> read_recipe(const std::string& path);

// Throws std::runtime_error naming the file and line.
[[noreturn]] void fail(const Line& line, const std::string& message);

void expect_words(const Line& line, size_t at_least);
double number_at(const Line& line, size_t index);
double number_or(const Line& line, size_t index, double fallback);

// "A4" is 440 Hz; sharps with "#", flats with "b" ("F#3", "Bb2"); a plain number is Hz.
bool parse_pitch(const std::string& word, double& hz);
double pitch_at_word(const Line& line, size_t index);

// Applies one instrument setting ("level -6", "lowpass 2000 0.7", ...); false for a key that is
// not an instrument setting, so the caller can try its own keys.
bool set_instrument_param(Instrument& instrument, const Line& line);
bool is_instrument_param(const std::string& key);

VoiceKind parse_kind(const Line& line, size_t index);

// Settings both formats share: "peak", "loudness", "reverb", "echo" and "seed"; false for any other
// key.
bool set_common_param(Finish& finish, uint64_t& seed, const Line& line);

}  // namespace synth
