/*
 * Counts every finding, and prints it with its folder in front unless quiet.
 */
#include "findings.h"

#include <cstdio>

namespace check {

void Findings::add(const std::string& relative_path, int line, const std::string& message) {
    if (voice_ == printed)
        std::printf("%s%s:%d: %s\n", folder_.c_str(), relative_path.c_str(), line, message.c_str());
    ++count_;
}

}  // namespace check
