#pragma once
#include <string>
#include <vector>

#include "script.h"

namespace play {

// What a run of the headless player saw: frames run, the screen state it ended in, every
// image, sound or text key the game asked for and did not have, and the pictures written.
std::string report_json(int exit_code, const Driver& driver);
std::string report_json(int exit_code, const std::vector<std::string>& shots,
                        const std::vector<std::string>& failures);

}  // namespace play
