#pragma once
// The problems found in one data folder, printed as they are found in the form
// "path:line: message" that editors and build logs jump to.
#include <string>
#include <utility>

namespace check {

class Findings {
public:
    enum Voice { printed, quiet };
    // folder ends in '/'. Quiet findings are counted, not printed.
    explicit Findings(std::string folder, Voice voice = printed)
        : folder_(std::move(folder)), voice_(voice) {}

    const std::string& folder() const { return folder_; }
    // relative_path is inside the data folder; line 0 when the problem is not on one line.
    void add(const std::string& relative_path, int line, const std::string& message);
    int count() const { return count_; }

private:
    std::string folder_;
    Voice voice_;
    int count_ = 0;
};

}  // namespace check
