/*
 * Turns a walkthrough's text into steps, one line at a time: a line is split into words and
 * compared with fixed phrases, and the phrase that fits sets the step's kind and names. Blank
 * lines and # lines yield no step but are still counted, so steps and errors carry the source's
 * own line numbers. The first line that fits no phrase ends the parse.
 */
#include <sstream>

#include "walkthrough.h"

namespace play {

namespace {

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

bool parse_line(const std::vector<std::string>& w, WalkStep& step) {
    using K = WalkStep;
    const auto is = [&](std::initializer_list<const char*> phrase) {
        if (w.size() != phrase.size()) return false;
        size_t i = 0;
        for (const char* word : phrase) {
            // A * takes any one word, so "use q_bucket on q_water" fits its phrase and leaves the
            // names in w[1] and w[3].
            if (*word != '*' && w[i] != word) return false;
            ++i;
        }
        return true;
    };
    if (is({"ok"}))
        step.kind = K::ok;
    else if (is({"dialogue"}))
        step.kind = K::dialogue;
    else if (is({"take", "*"})) {
        step.kind = K::take;
        step.object = w[1];
    } else if (is({"use", "*", "on", "*"})) {
        step.kind = K::use;
        step.object = w[1];
        step.target = w[3];
    } else if (is({"open", "the", "close-up", "*", "and", "find", "all"})) {
        step.kind = K::closeup;
        step.object = w[3];
    } else if (is({"solve", "the", "puzzle"}))
        step.kind = K::solve;
    else if (is({"skip", "the", "puzzle"}))
        step.kind = K::skip;
    else if (is({"continue"}))
        step.kind = K::next;
    else if (is({"find", "all", "search", "objects"}))
        step.kind = K::find_all;
    else if (is({"sweep", "the", "trail"}))
        step.kind = K::sweep;
    else
        return false;
    return true;
}

}  // namespace

WalkParse parse_walkthrough(const std::string& source) {
    WalkParse result;
    std::istringstream in(source);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // A CR left by a CR LF ending would otherwise stay in step.text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> words = words_of(line);
        // Words read with >> are never empty, so words[0][0] exists.
        if (words.empty() || words[0][0] == '#') continue;
        WalkStep step{};
        if (!parse_line(words, step)) {
            // Steps read so far stay in the result, so a caller must look at error first.
            result.error = "line " + std::to_string(number) + ": not a step: " + line;
            return result;
        }
        step.text = line.substr(line.find_first_not_of(" \t"));
        step.line = number;
        result.steps.push_back(std::move(step));
    }
    return result;
}

}  // namespace play
