#pragma once
// The program's command line: a few options for one run, in the usual short and long forms.
#include <string>
#include <vector>

#include "app/main_program.h"

namespace app {

struct CommandLine {
    enum class Action { start, help, version, wrong };
    Action action = Action::start;
    StartOptions start;
    std::string error;  // for a wrong command line: the one line naming what is wrong
};

// The arguments after the program's name.
CommandLine parse_command_line(const std::vector<std::string>& arguments);
std::string usage_text();
std::string version_text();

// Answers --help and --version (exit code 0) and a wrong command line (2), or starts the
// game as the options ask and gives its exit code.
int run_command_line(int argc, char** argv);

}  // namespace app
