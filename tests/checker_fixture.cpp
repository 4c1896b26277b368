#include "checker_fixture.h"

#include <cstdio>

namespace fixture {

const std::string& checker_path() {
    static const std::string path = std::string(QUILLMOOR_BUILD_DIR) + "/quillmoor-check";
    return path;
}

const std::vector<std::string>& required_lines() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> found;
        FILE* pipe = popen(("'" + checker_path() + "' --list-required").c_str(), "r");
        char line[512];
        while (pipe && std::fgets(line, sizeof line, pipe)) {
            found.emplace_back(line);
            found.back().pop_back();  // the line end
        }
        if (pipe) pclose(pipe);
        return found;
    }();
    return lines;
}

}  // namespace fixture
