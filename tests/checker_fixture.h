#pragma once
// The data checker as the tests run it, and what it says every data folder must hold.
#include <string>
#include <vector>

namespace fixture {

const std::string& checker_path();
// The checker's "--list-required" lines: "file PATH", "picture NAME", "key KEY" and
// "item KEY"; with a data folder, also the keys of its chapters and scenes.
const std::vector<std::string>& required_lines();
std::vector<std::string> required_lines(const std::string& folder);

struct CheckRun {
    int exit_code = -1;
    std::string output;
};
// The checker on a data folder: its exit code and what it printed.
CheckRun run_checker(const std::string& folder);

}  // namespace fixture
