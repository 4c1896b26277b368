/*
 * Turns a recipe's text into a flat list of commands. Each line goes through three stages:
 * variables are filled in, the result is split into words, and the words become a command with
 * arguments and options. The set and include lines are carried out on the spot and leave no
 * command behind. One set of variables and one command list serve the whole run, so an included
 * file sees and can change what its includer has set, and its commands land where the include line
 * stood.
 */
#include "recipe.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace paint {
namespace {

struct Reader {
    Recipe recipe;
    std::map<std::string, std::string> variables;
    // Files now open, counting the first one, so the limit of 16 allows 15 includes inside one
    // another and also stops a file that includes itself.
    int depth = 0;

    // Copies the line and replaces each ${NAME}; inserted values are not scanned again. Because
    // this runs before the split into words, a value holding blanks, such as "4 8", becomes two
    // words unless the line puts quotes round it.
    std::string expand(const std::string& line, const std::string& where) const {
        std::string out;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line.compare(i, 2, "${") != 0) {
                out += line[i];
                continue;
            }
            size_t close = line.find('}', i);
            if (close == std::string::npos) throw std::runtime_error(where + ": unclosed ${");
            std::string name = line.substr(i + 2, close - i - 2);
            auto found = variables.find(name);
            if (found == variables.end()) {
                throw std::runtime_error(where + ": variable " + name + " is not set");
            }
            out += found->second;
            i = close;
        }
        return out;
    }

    // Needs at least one word; read_file skips lines that have none.
    Command to_command(const std::vector<std::string>& words, const std::string& where,
                       const std::string& folder) const {
        Command command{words[0], {}, {}, where, folder};
        for (size_t i = 1; i < words.size(); ++i) {
            const std::string& word = words[i];
            size_t equals = word.find('=');
            // A quoted word never holds an option, so text like "a=b" stays an argument.
            bool is_option = equals != std::string::npos && equals > 0 && word[0] != '\x01';
            if (is_option) {
                // Splits at the first equals sign, so a=b=c stores b=c under a, and a repeated
                // option keeps its last value.
                command.options[word.substr(0, equals)] = word.substr(equals + 1);
            } else {
                command.args.push_back(word[0] == '\x01' ? word.substr(1) : word);
            }
        }
        return command;
    }

    void read_file(const std::filesystem::path& path) {
        if (++depth > 16) throw std::runtime_error(path.string() + ": includes nest too deeply");
        std::ifstream in(path);
        if (!in) throw std::runtime_error(path.string() + ": cannot be read");
        recipe.files_read.push_back(path.string());
        std::string folder = path.parent_path().string();
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::string where = path.string() + ":" + std::to_string(number);
            std::vector<std::string> words = split_words(expand(line, where));
            if (words.empty()) continue;
            Command command = to_command(words, where, folder);
            if (command.name == "set") {
                if (command.args.size() != 2) throw std::runtime_error(where + ": set NAME VALUE");
                variables[command.args[0]] = command.args[1];
            } else if (command.name == "include") {
                if (command.args.size() != 1) throw std::runtime_error(where + ": include FILE");
                read_file(path.parent_path() / command.args[0]);
            } else {
                recipe.commands.push_back(std::move(command));
            }
        }
        --depth;
    }
};

}  // namespace

std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;
    bool quoted = false;
    auto finish = [&] {
        if (in_word) words.push_back(word);
        word.clear();
        in_word = false;
    };
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size() && line[i + 1] == '"') {
                word += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
            continue;
        }
        // A # directly followed by text starts a word, so colours like #2a170c pass through.
        bool comment = c == '#' && !in_word && (i + 1 == line.size() || isspace(line[i + 1]));
        if (comment) break;
        if (isspace(static_cast<unsigned char>(c))) {
            finish();
        } else if (c == '"') {
            // A word that starts with a quote is marked, so that it is never read as an option.
            if (!in_word) word += '\x01';
            // Setting in_word before any text arrives makes "" a word, which to_command turns into
            // an empty argument.
            in_word = true;
            quoted = true;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (quoted) throw std::runtime_error("unclosed quote in: " + line);
    finish();
    return words;
}

Recipe read_recipe(const std::string& path) {
    Reader reader;
    reader.read_file(path);
    return std::move(reader.recipe);
}

}  // namespace paint
