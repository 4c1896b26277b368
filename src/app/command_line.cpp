/*
 * Turns the program's arguments into a CommandLine value, then acts on it. Parsing prints nothing:
 * it takes the arguments from left to right, and the first wrong one drops what was gathered so
 * far and gives a value that carries only the error. The runner then prints the help or version to
 * standard output, prints the error and usage to standard error, or passes the start options on to
 * the main program.
 */
#include "app/command_line.h"

#include <cstdio>
#include <filesystem>

#ifndef QUILLMOOR_NAME
#define QUILLMOOR_NAME "Quillmoor"
#endif
#ifndef QUILLMOOR_VERSION
#define QUILLMOOR_VERSION "unknown"
#endif

namespace app {

namespace {

using Action = CommandLine::Action;

// Folders given on the command line are taken from the working directory at start, so that
// the messages name them in full.
std::string absolute_folder(const std::string& folder) {
    // With an error_code, absolute() reports failure instead of throwing, and the folder is then
    // kept as typed.
    std::error_code failed;
    std::filesystem::path path = std::filesystem::absolute(folder, failed);
    // Normalising resolves the dots in the text alone: "../b" given in /home/a becomes /home/b,
    // and the next line makes it /home/b/.
    std::string text = failed ? folder : path.lexically_normal().string();
    if (!text.empty() && text.back() != '/') text += '/';
    return text;
}

CommandLine wrong(const std::string& error) {
    CommandLine line;
    line.action = Action::wrong;
    line.error = error;
    return line;
}

// The folder after an option that needs one: "--data-dir DIR" or "--data-dir=DIR".
bool take_folder(const std::vector<std::string>& arguments, std::size_t& i,
                 const std::string& inline_value, bool has_inline, std::string& folder) {
    if (has_inline) {
        folder = inline_value;
    } else if (i + 1 < arguments.size()) {
        // Moving the caller's index on consumes the folder, so the loop does not meet it again as
        // an unexpected argument.
        folder = arguments[++i];
    } else {
        return false;
    }
    // An empty value, as in "--data-dir=", is refused like a missing one.
    if (folder.empty()) return false;
    folder = absolute_folder(folder);
    return true;
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Only arguments starting with "--" are split, and at the first '=': "--data-dir=a=b" has
        // the value "a=b", while "-f=1" stays whole and is reported as unknown.
        const std::size_t equals =
            argument.rfind("--", 0) == 0 ? argument.find('=') : std::string::npos;
        const bool has_inline = equals != std::string::npos;
        const std::string option = has_inline ? argument.substr(0, equals) : argument;
        const std::string inline_value = has_inline ? argument.substr(equals + 1) : "";
        if (option == "--data-dir" || option == "--user-dir") {
            // This refers into the result, so when an option is repeated the last folder counts.
            std::string& folder =
                option == "--data-dir" ? line.start.data_dir : line.start.user_dir;
            if (!take_folder(arguments, i, inline_value, has_inline, folder)) {
                return wrong("option " + option + " needs a folder");
            }
            continue;
        }
        // The folder options have already continued, so any other option with '=' ends here, known
        // or not.
        if (has_inline) return wrong("option " + option + " takes no value");
        if (option == "-h" || option == "--help") {
            // The loop goes on after this, so a wrong argument further along still wins: "--help
            // --foo" ends as wrong.
            line.action = Action::help;
        } else if (option == "-v" || option == "--version") {
            // Help outranks version in either order: "-v -h" and "-h -v" both end as help.
            if (line.action != Action::help) line.action = Action::version;
        } else if (option == "-f" || option == "--fullscreen") {
            line.start.full_screen = true;
        } else if (option == "-w" || option == "--windowed") {
            line.start.full_screen = false;
        } else if (option == "--verbose") {
            line.start.verbose = true;
        } else if (!option.empty() && option[0] == '-') {
            return wrong("unknown option " + option);
        } else {
            return wrong("unexpected argument " + option);
        }
    }
    return line;
}

std::string usage_text() {
    return "Usage: quillmoor [OPTION]...\n"
           "A point-and-click hidden-object adventure in twelve chapters.\n"
           "\n"
           "  -f, --fullscreen     start full screen (this run only)\n"
           "  -w, --windowed       start in a 1024 x 768 window (this run only)\n"
           "      --data-dir DIR   read the game's data from DIR\n"
           "      --user-dir DIR   keep the player's files under DIR instead of the per-user\n"
           "                       application-data folder\n"
           "      --verbose        write the log to standard error too\n"
           "  -h, --help           show this help and exit\n"
           "  -v, --version        show the version and exit\n"
           "\n"
           "While playing, Alt+Enter or F11 switches between the window and full screen,\n"
           "and F12 saves a screenshot.\n";
}

std::string version_text() {
    return std::string(QUILLMOOR_NAME) + " " + QUILLMOOR_VERSION + "\n";
}

int run_command_line(int argc, char** argv) {
    // argc may be 0, and then there is no program name to skip; starting at argv + 1 would put the
    // start past the end.
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLine line = parse_command_line(arguments);
    switch (line.action) {
        case Action::help:
            std::fputs(usage_text().c_str(), stdout);
            return 0;
        case Action::version:
            std::fputs(version_text().c_str(), stdout);
            return 0;
        case Action::wrong:
            std::fprintf(stderr, "quillmoor: %s\n%s", line.error.c_str(), usage_text().c_str());
            return 2;
        case Action::start:
            break;
    }
    return main_program(line.start);
}

}  // namespace app
