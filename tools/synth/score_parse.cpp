/*
 * Builds a Score line by line with a small state machine. While an instrument or section block is
 * open, a line is offered to that block first; if the block does not take it, the block closes and
 * the line is read as a top-level setting. Instruments must be defined before the sections, beds
 * and scatters that use them, while an arrangement may name sections that come later, because
 * parse_score checks those names after the last line.
 */
#include <stdexcept>

#include "score.h"

namespace synth {
namespace {

enum class Block { top, instrument, section };

struct Reader {
    Score score;
    Block block = Block::top;
    std::string current;  // name of the instrument or section being read

    void read(const Line& line);
    bool read_block_line(const Line& line);
    void read_top_line(const Line& line);
    const std::string& instrument_name(const Line& line, size_t index) const;
};

// The result refers to a word inside `line`, so it is valid only as long as that line is.
const std::string& Reader::instrument_name(const Line& line, size_t index) const {
    expect_words(line, index + 1);
    if (!score.instruments.count(line.words[index])) {
        fail(line, "no instrument \"" + line.words[index] + "\"");
    }
    return line.words[index];
}

bool Reader::read_block_line(const Line& line) {
    // read_top_line has already created the entry for `current`, so the lookup finds it rather
    // than adding a new one.
    if (block == Block::instrument) return set_instrument_param(score.instruments[current], line);
    if (block == Block::section && score.instruments.count(line.words[0])) {
        expect_words(line, 3);
        // "bass 2 A1 - | C2 ." becomes 2 steps per beat with the tokens "A1", "-", "C2" and ".";
        // the bar sign is only for the eye and takes no step.
        NoteLine notes{line, line.words[0], static_cast<int>(number_at(line, 1)), {}};
        for (size_t i = 2; i < line.words.size(); ++i) {
            if (line.words[i] != "|") notes.tokens.push_back(line.words[i]);
        }
        // play_line divides by this value. A fraction such as 0.5 has been cut to 0 by now and is
        // refused too.
        if (notes.steps_per_beat < 1) fail(line, "steps per beat must be at least 1");
        score.sections[current].lines.push_back(std::move(notes));
        return true;
    }
    return false;
}

void Reader::read_top_line(const Line& line) {
    const std::string& key = line.words[0];
    if (key == "instrument") {
        expect_words(line, 3);
        if (is_instrument_param(line.words[1]))
            fail(line, "an instrument may not be named like a setting");
        // Naming an instrument again reopens it: its kind changes and its earlier settings stay.
        score.instruments[line.words[1]].voice.kind = parse_kind(line, 2);
        block = Block::instrument;
        current = line.words[1];
    } else if (key == "section") {
        expect_words(line, 3);
        // A repeated section name replaces the bar count, but new note lines are added to the old
        // ones.
        score.sections[line.words[1]].bars = static_cast<int>(number_at(line, 2));
        block = Block::section;
        current = line.words[1];
    } else if (key == "arrange") {
        // A later "arrange" replaces the earlier one instead of extending it.
        score.arrangement.assign(line.words.begin() + 1, line.words.end());
    } else if (key == "bed") {
        // Pitches start at the fourth word, so a bed that lists them must give its width first, as
        // in "bed pad 0.8 D3 A3".
        Bed bed{instrument_name(line, 1), number_or(line, 2, 0.0), {}};
        for (size_t i = 3; i < line.words.size(); ++i)
            bed.pitches.push_back(pitch_at_word(line, i));
        score.beds.push_back(bed);
    } else if (key == "scatter") {
        expect_words(line, 5);
        score.scatters.push_back({instrument_name(line, 1), number_at(line, 2),
                                  pitch_at_word(line, 3), pitch_at_word(line, 4),
                                  number_or(line, 5, 0.0)});
    } else if (key == "channels") {
        score.channels = number_at(line, 1) == 1 ? 1 : 2;
    } else if (key == "tempo") {
        score.tempo = number_at(line, 1);
    } else if (key == "meter") {
        score.meter = static_cast<int>(number_at(line, 1));
    } else if (key == "length") {
        score.length = number_at(line, 1);
    } else if (key == "loop") {
        expect_words(line, 2);
        // Any word other than "off" leaves looping on.
        score.loop = line.words[1] != "off";
    } else if (key == "crossfade") {
        score.crossfade = number_at(line, 1);
    } else if (key == "humanise") {
        score.humanise = number_at(line, 1);
    } else if (!set_common_param(score.finish, score.seed, line)) {
        fail(line, "unknown setting \"" + key + "\"");
    }
}

// Once a line such as "tempo 90" has closed a section, further note lines are no longer recognised
// and fail as unknown settings.
void Reader::read(const Line& line) {
    if (block != Block::top && read_block_line(line)) return;
    block = Block::top;
    read_top_line(line);
}

}  // namespace

// At tempo 80 and meter 4 a bar lasts 3 s, so sections of 4 and 8 bars make 36 s.
double Score::arrangement_seconds() const {
    int bars = 0;
    for (const std::string& name : arrangement)
        bars += sections.at(name).bars;
    return bars * bar_seconds();
}

Score parse_score(const std::string& path) {
    Reader reader;
    for (const Line& line : read_recipe(path))
        reader.read(line);
    Score& score = reader.score;
    // This has to come before total_seconds, which may look the sections up with at() and would
    // then throw an error without the file or the section's name.
    for (const std::string& name : score.arrangement) {
        if (!score.sections.count(name))
            throw std::runtime_error(path + ": no section \"" + name + "\"");
    }
    // Beds and scatters add no length of their own, so a score made only of them needs a "length"
    // line.
    if (score.total_seconds() <= 0.0) throw std::runtime_error(path + ": the score has no length");
    // A bed's faded tail lies past the end and blends into its start only when the loop is folded.
    if (!score.loop && !score.beds.empty()) {
        throw std::runtime_error(path + ": beds need a looping score");
    }
    return score;
}

}  // namespace synth
