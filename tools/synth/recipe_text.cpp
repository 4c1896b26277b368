/*
 * Turns recipe text into settings in two stages. read_recipe first cuts the text into word lists
 * that remember their file and line number; the other functions then take a Line, treat words[0]
 * as the key and convert the words after it. Instrument keys go through one table of setter
 * functions, while the finishing keys and the seed have their own function. Bad input ends in
 * fail, which throws, whereas an unknown key is reported as false so that a caller can try other
 * meanings for it.
 */
#include "recipe_text.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

namespace synth {
namespace {

using Setter = std::function<void(Instrument&, const Line&)>;

// The second value may be left out: "lowpass 2000" gives {2000, 0.707} and "lowpass 2000 0.7"
// gives {2000, 0.7}.
FilterSetting filter_from(const Line& line) {
    expect_words(line, 2);
    return {number_at(line, 1), number_or(line, 2, 0.707)};
}

NoiseColour colour_from(const Line& line) {
    expect_words(line, 2);
    const std::string& word = line.words[1];
    if (word == "white") return NoiseColour::white;
    if (word == "pink") return NoiseColour::pink;
    if (word == "brown") return NoiseColour::brown;
    // fail is declared noreturn, so no value has to be returned after it.
    fail(line, "unknown noise colour \"" + word + "\"");
}

// The word after the key picks the shape and with it how many numbers must follow: two for "perc",
// four for "adsr". The counts passed to expect_words include the key and the shape word.
Envelope envelope_from(const Line& line) {
    expect_words(line, 2);
    Envelope env;
    if (line.words[1] == "perc") {
        expect_words(line, 4);
        env.percussive = true;
        env.attack = number_at(line, 2);
        env.decay = number_at(line, 3);
    } else if (line.words[1] == "adsr") {
        expect_words(line, 6);
        env.attack = number_at(line, 2);
        env.decay = number_at(line, 3);
        env.sustain = number_at(line, 4);
        env.release = number_at(line, 5);
    } else {
        fail(line, "envelope must be \"perc\" or \"adsr\"");
    }
    // An attack of 0 or below is raised to 0.0001, so the envelope never starts with a zero-length
    // rise.
    env.attack = std::max(env.attack, 1e-4);
    return env;
}

// The table is built on the first call and then shared. set_instrument_param and
// is_instrument_param both look here, so a key added to it becomes a valid setting and at the same
// time a forbidden instrument name.
const std::map<std::string, Setter>& setters() {
    static const std::map<std::string, Setter> table = {
        {"pitch", [](Instrument& i, const Line& l) { i.pitch = pitch_at_word(l, 1); }},
        {"length", [](Instrument& i, const Line& l) { i.length = number_at(l, 1); }},
        {"level", [](Instrument& i, const Line& l) { i.level_db = number_at(l, 1); }},
        {"pan", [](Instrument& i, const Line& l) { i.pan = number_at(l, 1); }},
        {"send", [](Instrument& i, const Line& l) { i.send = number_at(l, 1); }},
        {"pitchvar", [](Instrument& i, const Line& l) { i.pitch_var = number_at(l, 1); }},
        {"levelvar", [](Instrument& i, const Line& l) { i.level_var = number_at(l, 1); }},
        {"burst",
         [](Instrument& i, const Line& l) {
             // The count is cut to a whole number and held at 1 or more: 2.9 becomes 2, and 0
             // becomes 1.
             i.burst = std::max(1, static_cast<int>(number_at(l, 1)));
             i.burst_gap = number_at(l, 2);
         }},
        {"colour", [](Instrument& i, const Line& l) { i.voice.colour = colour_from(l); }},
        {"env",
         [](Instrument& i, const Line& l) {
             // envelope_from throws on bad input, so has_env is set only once a complete envelope
             // is stored.
             i.voice.env = envelope_from(l);
             i.voice.has_env = true;
         }},
        {"decay", [](Instrument& i, const Line& l) { i.voice.decay = number_at(l, 1); }},
        {"bright", [](Instrument& i, const Line& l) { i.voice.bright = number_at(l, 1); }},
        {"glide",
         [](Instrument& i, const Line& l) {
             i.voice.glide_ratio = number_at(l, 1);
             i.voice.glide_time = number_at(l, 2);
         }},
        {"vibrato",
         [](Instrument& i, const Line& l) {
             i.voice.vibrato_rate = number_at(l, 1);
             i.voice.vibrato_depth = number_at(l, 2);
         }},
        {"tremolo",
         [](Instrument& i, const Line& l) {
             i.voice.tremolo_rate = number_at(l, 1);
             i.voice.tremolo_depth = number_at(l, 2);
         }},
        {"swell",
         [](Instrument& i, const Line& l) {
             i.voice.swell_rate = number_at(l, 1);
             i.voice.swell_depth = number_at(l, 2);
         }},
        {"wobble",
         [](Instrument& i, const Line& l) {
             i.voice.wobble_rate = number_at(l, 1);
             i.voice.wobble_depth = number_at(l, 2);
         }},
        {"lowpass", [](Instrument& i, const Line& l) { i.voice.lowpass = filter_from(l); }},
        {"highpass", [](Instrument& i, const Line& l) { i.voice.highpass = filter_from(l); }},
        {"bandpass", [](Instrument& i, const Line& l) { i.voice.bandpass = filter_from(l); }},
        {"sweep",
         [](Instrument& i, const Line& l) {
             i.voice.sweep_ratio = number_at(l, 1);
             i.voice.sweep_time = number_at(l, 2);
         }},
        {"fm",
         [](Instrument& i, const Line& l) {
             i.voice.fm_ratio = number_at(l, 1);
             i.voice.fm_index = number_at(l, 2);
             // The third value is optional and becomes 0 when it is missing.
             i.voice.fm_decay = number_or(l, 3, 0.0);
         }},
        {"unison",
         [](Instrument& i, const Line& l) {
             i.voice.unison = std::max(1, static_cast<int>(number_at(l, 1)));
             i.voice.detune_cents = number_at(l, 2);
         }},
        {"drive", [](Instrument& i, const Line& l) { i.voice.drive = number_at(l, 1); }},
    };
    return table;
}

// Gives the semitone distance from A within an octave that starts at C, hence -9 for C up to 2 for
// B. 100 lies outside that range and tells parse_pitch that the character is no note letter;
// lower-case letters get it too.
int semitone_of(char letter) {
    switch (letter) {
        case 'C':
            return -9;
        case 'D':
            return -7;
        case 'E':
            return -5;
        case 'F':
            return -4;
        case 'G':
            return -2;
        case 'A':
            return 0;
        case 'B':
            return 2;
        default:
            return 100;
    }
}

// "#" opens a comment only at the start of a word, so sharps like "F#4" stay notes.
size_t comment_start(const std::string& text) {
    // The cast matters because isspace is undefined for negative char values, which bytes of
    // non-ASCII text can have.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(text[i - 1]))))
            return i;
    }
    // With no comment this is the text's length, a position at which erase is valid and removes
    // nothing.
    return text.size();
}

}  // namespace

std::vector<Line> read_recipe(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot read");
    std::vector<Line> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // Blank and comment lines are counted too, so the number in an error message matches the
        // line in the file.
        ++number;
        text.erase(comment_start(text));
        Line line{path, number, {}};
        std::istringstream words(text);
        for (std::string word; words >> word;)
            line.words.push_back(word);
        // Dropping empty lines guarantees that each Line returned has a words[0], which the key
        // lookups and expect_words read without checking.
        if (!line.words.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

void fail(const Line& line, const std::string& message) {
    throw std::runtime_error(line.file + ":" + std::to_string(line.number) + ": " + message);
}

// `at_least` counts the key as well, so the message subtracts one: 3 is reported as "needs 2
// values". Extra words are accepted here.
void expect_words(const Line& line, size_t at_least) {
    if (line.words.size() < at_least) {
        fail(line, "\"" + line.words[0] + "\" needs " + std::to_string(at_least - 1) + " values");
    }
}

double number_at(const Line& line, size_t index) {
    expect_words(line, index + 1);
    const std::string& word = line.words[index];
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    // strtod stops at the first character it cannot use. The first test catches a word with no
    // number at its start, the second one with something left over, such as "12x".
    if (end == word.c_str() || *end != '\0') fail(line, "\"" + word + "\" is not a number");
    return value;
}

// The fallback stands in only for a missing word; a word that is there but is not a number still
// fails.
double number_or(const Line& line, size_t index, double fallback) {
    return index < line.words.size() ? number_at(line, index) : fallback;
}

// A word that starts with a note letter must be a full note name; anything else must be a positive
// number. `hz` can be overwritten even when the result is false, so callers have to test the
// result before using it.
bool parse_pitch(const std::string& word, double& hz) {
    if (word.empty()) return false;
    const int letter = semitone_of(word[0]);
    if (letter == 100) {
        char* end = nullptr;
        hz = std::strtod(word.c_str(), &end);
        return end != word.c_str() && *end == '\0' && hz > 0.0;
    }
    size_t pos = 1;
    int semitone = letter;
    if (pos < word.size() && word[pos] == '#')
        semitone += 1, ++pos;
    else if (pos < word.size() && word[pos] == 'b')
        semitone -= 1, ++pos;
    // A letter without an octave has to be refused here: strtol on the empty rest would give 0
    // with nothing left over, and "A" would pass as "A0".
    if (pos >= word.size()) return false;
    char* end = nullptr;
    const long octave = std::strtol(word.c_str() + pos, &end, 10);
    if (*end != '\0') return false;
    // Twelve semitones double the frequency, counted from A4. "F#4" is -4 + 1 = -3 semitones,
    // about 370 Hz; "Bb2" is 2 - 1 - 24 = -23 semitones, about 116.5 Hz.
    hz = 440.0 * std::exp2((semitone + 12.0 * (octave - 4)) / 12.0);
    return true;
}

double pitch_at_word(const Line& line, size_t index) {
    expect_words(line, index + 1);
    double hz = 0.0;
    if (!parse_pitch(line.words[index], hz))
        fail(line, "\"" + line.words[index] + "\" is not a pitch");
    return hz;
}

// An unknown key leaves the instrument untouched. A known key with bad values does not return
// false but throws from its setter.
bool set_instrument_param(Instrument& instrument, const Line& line) {
    const auto found = setters().find(line.words[0]);
    if (found == setters().end()) return false;
    found->second(instrument, line);
    return true;
}

bool is_instrument_param(const std::string& key) {
    return setters().count(key) != 0;
}

VoiceKind parse_kind(const Line& line, size_t index) {
    static const std::map<std::string, VoiceKind> kinds = {
        {"sine", VoiceKind::sine},       {"triangle", VoiceKind::triangle},
        {"saw", VoiceKind::saw},         {"square", VoiceKind::square},
        {"noise", VoiceKind::noise},     {"fm", VoiceKind::fm},
        {"pluck", VoiceKind::pluck},     {"bell", VoiceKind::bell},
        {"marimba", VoiceKind::marimba}, {"wood", VoiceKind::wood},
        {"metal", VoiceKind::metal}};
    expect_words(line, index + 1);
    const auto found = kinds.find(line.words[index]);
    if (found == kinds.end()) fail(line, "unknown voice \"" + line.words[index] + "\"");
    return found->second;
}

// A false result means that neither `finish` nor `seed` was changed.
bool set_common_param(Finish& finish, uint64_t& seed, const Line& line) {
    const std::string& key = line.words[0];
    if (key == "peak") {
        finish.peak_db = number_at(line, 1);
    } else if (key == "loudness") {
        finish.loudness_db = number_at(line, 1);
    } else if (key == "reverb") {
        // The order is mix, size, damp. The whole setting is replaced, so a later "reverb 0.2"
        // also puts size and damp back to 0.5.
        finish.reverb = {number_at(line, 1), number_or(line, 2, 0.5), number_or(line, 3, 0.5)};
    } else if (key == "echo") {
        finish.echo = {number_at(line, 1), number_or(line, 2, 0.3), number_or(line, 3, 0.3)};
    } else if (key == "seed") {
        // The seed is read as a double, so a fraction is dropped and whole numbers are exact up to
        // 2^53.
        seed = static_cast<uint64_t>(number_at(line, 1));
    } else {
        return false;
    }
    return true;
}

}  // namespace synth
