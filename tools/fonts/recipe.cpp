/*
 * Parses a font recipe line by line and picks the face to use. Each line loses its comment, is
 * split into words and goes to apply, which matches the first word and stores the checked values.
 * The LineReader carries the file name and line number along, so that a rejected line is reported
 * with its place. A setting given twice keeps the last value, while each face line adds another
 * candidate.
 */
#include "recipe.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fontgen {

namespace {

struct LineReader {
    std::string file;
    int number = 0;
    std::vector<std::string> words;

    [[noreturn]] void fail(const std::string& what) const {
        throw Error{file + ":" + std::to_string(number) + ": " + what};
    }

    double real(std::size_t i, double low, double high) const {
        std::istringstream in(words.at(i));
        double value = 0;
        // The end-of-input test refuses trailing characters: "12,5" reads 12, stops at the comma
        // and fails.
        if (!(in >> value) || !in.eof() || value < low || value > high) {
            fail("\"" + words[i] + "\" is not a number from " + std::to_string(low) + " to " +
                 std::to_string(high));
        }
        return value;
    }

    int whole(std::size_t i, int low, int high) const {
        double value = real(i, low, high);
        // The range check has already run, so the cast cannot overflow; 12.5 becomes 12, differs
        // and is refused.
        if (value != static_cast<int>(value)) fail("\"" + words[i] + "\" is not a whole number");
        return static_cast<int>(value);
    }

    // The count includes the setting's own name, so 3 words are reported as 2 values.
    void expect_words(std::size_t count) const {
        if (words.size() != count) {
            fail("\"" + words[0] + "\" takes " + std::to_string(count - 1) + " value(s)");
        }
    }
};

std::vector<std::string> words_before_comment(const std::string& line) {
    // Without a '#', find gives npos and substr takes the whole line.
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

void apply(const LineReader& line, Recipe& recipe) {
    const std::string& key = line.words[0];
    if (key == "face") {
        line.expect_words(3);
        recipe.faces.push_back({line.words[1], line.real(2, 4, 256)});
    } else if (key == "line_height") {
        line.expect_words(2);
        recipe.line_height = line.whole(1, 1, 512);
    } else if (key == "baseline") {
        line.expect_words(2);
        recipe.baseline = line.whole(1, 1, 512);
    } else if (key == "outline") {
        line.expect_words(3);
        recipe.outline = line.whole(1, 1, 4);
        recipe.outline_alpha = line.whole(2, 1, 255);
    } else if (key == "page_width") {
        line.expect_words(2);
        recipe.page_width = line.whole(1, 64, 2048);
    } else {
        line.fail("unknown setting \"" + key + "\"");
    }
}

}  // namespace

Recipe read_recipe(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw Error{"cannot read " + path};
    Recipe recipe;
    LineReader line{path, 0, {}};
    for (std::string text; std::getline(in, text);) {
        // Counted before empty lines are skipped, so that messages match the file's own numbering.
        ++line.number;
        line.words = words_before_comment(text);
        if (!line.words.empty()) apply(line, recipe);
    }
    if (recipe.faces.empty()) throw Error{path + ": no face"};
    return recipe;
}

// The result refers into the recipe, which must outlive it. The message below needs at least one
// face, which read_recipe guarantees.
const FaceChoice& chosen_face(const Recipe& recipe) {
    for (const FaceChoice& face : recipe.faces) {
        if (std::filesystem::exists(face.path)) return face;
    }
    throw Error{
        "none of the faces of the recipe is installed (first: " + recipe.faces.front().path + ")"};
}

}  // namespace fontgen
