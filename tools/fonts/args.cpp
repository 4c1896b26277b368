/*
 * Turns the command line into a Command in one pass from left to right. Words is the cursor that
 * all parsing shares: each take moves it on, and a missing or malformed word throws UsageError at
 * once. The word after the recipe chooses between proofing a text and making a font.
 */
#include "args.h"

#include <cstdlib>
#include <vector>

namespace fontgen {

const char* const usage =
    "usage: quillmoor-fontgen RECIPE TABLE.zfi PAGE.png [--depfile FILE]\n"
    "       quillmoor-fontgen RECIPE --sample OUT.png [--scale S] [--box W H | --wrap W\n"
    "           [--pitch P]] [--colours TOP BOTTOM BACKGROUND] TEXT\n"
    "Colours are RRGGBB; \\n in TEXT starts a new line.\n";

namespace {

class Words {
public:
    // argv[0], the program's name, is left out.
    Words(int argc, char** argv) : words_(argv + 1, argv + argc) {}

    bool done() const { return next_ == words_.size(); }
    // Needs a word to be left; callers test done() first.
    const std::string& peek() const { return words_[next_]; }

    std::string take(const std::string& what) {
        if (done()) throw UsageError{"missing " + what};
        return words_[next_++];
    }

    double number(const std::string& what, double low, double high) {
        const std::string word = take(what);
        char* end = nullptr;
        const double value = std::strtod(word.c_str(), &end);
        // strtod stops at the first character it cannot use, so the end test refuses "12px" as
        // well as plain words. Both limits are allowed values.
        if (word.empty() || *end != '\0' || value < low || value > high) {
            throw UsageError{what + " \"" + word + "\" is out of range"};
        }
        return value;
    }

    Rgba colour(const std::string& what) {
        const std::string word = take(what);
        char* end = nullptr;
        const unsigned long value = std::strtoul(word.c_str(), &end, 16);
        if (word.size() != 6 || *end != '\0') throw UsageError{what + " is not RRGGBB"};
        // Each cast keeps the lowest byte of the shifted value: FF8000 gives 255, 128 and 0. The
        // colour is opaque.
        return {std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value), 255};
    }

private:
    std::vector<std::string> words_;
    std::size_t next_ = 0;
};

// The shell passes \n as two characters, a backslash and an n, which become one line feed here. A
// backslash before anything else, or at the very end, stays as it is.
std::string with_line_feeds(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool escape = text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n';
        result += escape ? '\n' : text[i];
        if (escape) ++i;
    }
    return result;
}

// Options not given leave the style's defaults in place. Box and wrap set the same layout and
// width, so the later one wins: "--wrap 200 --box 300 90" gives a box 300 wide.
void parse_sample_option(const std::string& option, Words& words, SampleStyle& style) {
    if (option == "--scale") {
        style.scale = static_cast<float>(words.number("scale", 0.1, 8));
    } else if (option == "--box") {
        style.layout = SampleLayout::box;
        // The cast drops any fraction: 100.7 becomes 100.
        style.box_width = static_cast<int>(words.number("box width", 1, 4096));
        style.box_height = static_cast<int>(words.number("box height", 1, 4096));
    } else if (option == "--wrap") {
        style.layout = SampleLayout::wrapped;
        style.box_width = static_cast<int>(words.number("wrapping width", 1, 4096));
    } else if (option == "--pitch") {
        style.pitch = static_cast<int>(words.number("pitch", 1, 512));
    } else if (option == "--colours") {
        style.top = words.colour("top colour");
        style.bottom = words.colour("bottom colour");
        style.background = words.colour("background colour");
    } else {
        throw UsageError{"unknown option " + option};
    }
}

}  // namespace

Command parse_command(int argc, char** argv) {
    Words words(argc, argv);
    Command command;
    command.recipe = words.take("recipe");
    if (!words.done() && words.peek() == "--sample") {
        words.take("--sample");
        command.sample = words.take("sample picture");
        // The first word without leading dashes ends the options and is the text, so a text cannot
        // itself begin with "--".
        while (!words.done() && words.peek().starts_with("--")) {
            parse_sample_option(words.take("option"), words, command.style);
        }
        command.text = with_line_feeds(words.take("sample text"));
    } else {
        command.table = words.take("glyph table");
        command.page = words.take("page picture");
        if (!words.done()) {
            if (words.take("option") != "--depfile") throw UsageError{"unknown option"};
            command.depfile = words.take("dependency file");
        }
    }
    // Catches what either form leaves over, such as a sample text of several words that was not
    // quoted.
    if (!words.done()) throw UsageError{"unexpected \"" + words.peek() + "\""};
    return command;
}

}  // namespace fontgen
