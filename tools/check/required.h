#pragma once
// What a data folder must hold for the game to run as made: the files it opens by fixed
// name, the pictures its screens and fonts draw, and the text keys it looks up by name.
#include <string>
#include <vector>

#include "findings.h"

namespace check {

struct Required {
    std::vector<std::string> files;     // paths inside the data folder, beside the text tables
    std::vector<std::string> pictures;  // image names, found in "images/" as the library does
    std::vector<std::string> keys;      // keys of "text/strings.cfg"
};
const Required& required();

// Reports each required file that is missing, empty or not a regular file, each required
// picture that "images/" lacks and each required key that strings.cfg lacks. Returns how
// many things it looked for.
int check_required(Findings& findings);

}  // namespace check
