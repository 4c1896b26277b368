#pragma once
#include <string>
#include <vector>

#include "recipe.h"

namespace paint {

// Reading a command's arguments and options, with messages that name the recipe line.
double arg_number(const Command& command, size_t index);
const std::string& arg_text(const Command& command, size_t index);
bool has_option(const Command& command, const std::string& key);
double option_number(const Command& command, const std::string& key, double fallback);
std::string option_text(const Command& command, const std::string& key,
                        const std::string& fallback);
// A comma-separated list of numbers, such as "0,3,6"; `count` of them are required.
std::vector<double> option_numbers(const Command& command, const std::string& key, size_t count);
[[noreturn]] void fail(const Command& command, const std::string& message);

double parse_number(const std::string& text, const Command& command);
std::vector<std::string> split_list(const std::string& text);

}  // namespace paint
