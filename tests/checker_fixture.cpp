/*
 * Runs the data checker through the shell and hands the tests its exit code and its output, with
 * the error stream merged in. Both forms of required_lines and run_checker go through run, and the
 * listings are then split by lines_of.
 */
#include "checker_fixture.h"

#include <sys/wait.h>

#include <cstdio>

namespace fixture {

namespace {

CheckRun run(const std::string& arguments) {
    CheckRun run;
    FILE* pipe = popen(("'" + checker_path() + "' " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char chunk[4096];
    while (size_t got = std::fread(chunk, 1, sizeof chunk, pipe))
        run.output.append(chunk, got);
    const int status = pclose(pipe);
    // Otherwise exit_code stays -1, as it does when the pipe could not be opened.
    if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
    return run;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    // A closing newline adds no empty line: "a\nb\n" gives "a" and "b".
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

}  // namespace

const std::string& checker_path() {
    static const std::string path = std::string(QUILLMOOR_BUILD_DIR) + "/quillmoor-check";
    return path;
}

const std::vector<std::string>& required_lines() {
    // Static, so the checker runs once per test process for this list.
    static const std::vector<std::string> lines = lines_of(run("--list-required").output);
    return lines;
}

std::vector<std::string> required_lines(const std::string& folder) {
    return lines_of(run("--list-required '" + folder + "'").output);
}

CheckRun run_checker(const std::string& folder) {
    return run("'" + folder + "'");
}

}  // namespace fixture
