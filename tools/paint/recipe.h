#pragma once
#include <map>
#include <string>
#include <vector>

namespace paint {

// One line of a recipe: the command word, its positional arguments and its key=value options.
struct Command {
    std::string name;
    std::vector<std::string> args;
    std::map<std::string, std::string> options;
    std::string where;   // "file:line", for messages
    std::string folder;  // folder of the file the line came from; relative paths start there
};

struct Recipe {
    std::vector<Command> commands;
    std::vector<std::string> files_read;  // the recipe and every file it included
};

// Reads a recipe, expanding its includes and ${NAME} variables in place.
// Throws std::runtime_error naming the file and line of the first mistake.
Recipe read_recipe(const std::string& path);

// Splits one line into words: whitespace separates them, double quotes keep spaces (with \"
// for a quote), and a '#' followed by a blank or the line's end starts a comment.
std::vector<std::string> split_words(const std::string& line);

}  // namespace paint
