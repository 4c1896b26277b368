/*
 * Turns the text of a command's arguments and options into strings and numbers. Each number passes
 * through parse_number, whose small recursive descent parser accepts arithmetic wherever a number
 * is read. Bad input ends in fail, which throws with the command's place and name. A fallback
 * stands in only for an absent option; one that is present but malformed still fails.
 */
#include "args.h"

#include <cstdlib>
#include <stdexcept>

namespace paint {

void fail(const Command& command, const std::string& message) {
    throw std::runtime_error(command.where + ": " + command.name + ": " + message);
}

namespace {

// Arithmetic in numbers ("450-32", "(700/2)+4"), so one include can serve several sizes.
class Expression {
public:
    explicit Expression(const std::string& text) : text_(text) {}

    // The whole text must be used up: "12px" yields 12 but leaves pos_ at 2, so it is refused.
    bool evaluate(double& value) { return sum(value) && pos_ == text_.size(); }

private:
    // A reference, so the text must outlive the parser.
    const std::string& text_;
    size_t pos_ = 0;

    bool sum(double& value) {
        if (!product(value)) return false;
        // Products are read first and so bind tighter. Looping groups from the left: 10-4-3
        // becomes 6, then 3.
        while (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
            char op = text_[pos_++];
            double right;
            if (!product(right)) return false;
            value = op == '+' ? value + right : value - right;
        }
        return true;
    }

    bool product(double& value) {
        if (!factor(value)) return false;
        while (pos_ < text_.size() && (text_[pos_] == '*' || text_[pos_] == '/')) {
            char op = text_[pos_++];
            double right;
            if (!factor(right)) return false;
            value = op == '*' ? value * right : value / right;
        }
        return true;
    }

    bool factor(double& value) {
        if (pos_ < text_.size() && text_[pos_] == '(') {
            ++pos_;
            // The bracket starts again at the lowest precedence, and a missing ')' fails the whole
            // expression.
            if (!sum(value) || pos_ >= text_.size() || text_[pos_] != ')') return false;
            ++pos_;
            return true;
        }
        if (pos_ < text_.size() && text_[pos_] == '-') {
            ++pos_;
            // The sign applies to a whole factor, so -(2+3) gives -5 and 4*-2 gives -8.
            if (!factor(value)) return false;
            value = -value;
            return true;
        }
        const char* start = text_.c_str() + pos_;
        char* end = nullptr;
        value = std::strtod(start, &end);
        // No characters were used, as with empty text or after a trailing operator.
        if (end == start) return false;
        pos_ += static_cast<size_t>(end - start);
        return true;
    }
};

}  // namespace

double parse_number(const std::string& text, const Command& command) {
    double value = 0;
    if (!Expression(text).evaluate(value)) fail(command, "'" + text + "' is not a number");
    return value;
}

std::vector<std::string> split_list(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == ',') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no comma after it. Empty parts are kept, so "0,3," has three parts and
    // empty text has one.
    parts.push_back(part);
    return parts;
}

const std::string& arg_text(const Command& command, size_t index) {
    if (index >= command.args.size()) {
        fail(command, "needs at least " + std::to_string(index + 1) + " arguments");
    }
    return command.args[index];
}

double arg_number(const Command& command, size_t index) {
    // arg_text checks the index first, so a missing argument is reported as such and not as a bad
    // number.
    return parse_number(arg_text(command, index), command);
}

bool has_option(const Command& command, const std::string& key) {
    return command.options.count(key) != 0;
}

double option_number(const Command& command, const std::string& key, double fallback) {
    auto found = command.options.find(key);
    return found == command.options.end() ? fallback : parse_number(found->second, command);
}

std::string option_text(const Command& command, const std::string& key,
                        const std::string& fallback) {
    auto found = command.options.find(key);
    return found == command.options.end() ? fallback : found->second;
}

std::vector<double> option_numbers(const Command& command, const std::string& key, size_t count) {
    std::vector<double> numbers;
    for (const std::string& part : split_list(option_text(command, key, ""))) {
        numbers.push_back(parse_number(part, command));
    }
    // Surplus numbers are returned as well, so a caller can accept optional values after the
    // required ones, as parse_bevel does. An absent option reads as one empty part and already
    // fails in parse_number.
    if (numbers.size() < count) {
        fail(command, key + "= needs " + std::to_string(count) + " comma-separated numbers");
    }
    return numbers;
}

}  // namespace paint
