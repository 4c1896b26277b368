#pragma once
#include <string>
#include <vector>

#include "findings.h"
#include "picture_names.h"

namespace check {

// A close-up list "<spot>.cfg": three-line entries of picture name, x and y to the end of the
// file, at most 257 of them, every picture in the set of each scene that has the spot.
void check_closeup_list(Findings& findings, const std::string& path, const std::vector<int>& scenes,
                        const SceneImages& images);

}  // namespace check
