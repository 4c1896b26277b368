#pragma once
// Frames chosen by number on a benchmark's command line: numbers and ranges, "3740-3750,4053".
#include <string>
#include <utility>
#include <vector>

namespace bench {

class FrameList {
public:
    // False on anything else.
    bool parse(const std::string& list);
    bool holds(long frame) const;

private:
    std::vector<std::pair<long, long>> ranges_;
};

}  // namespace bench
