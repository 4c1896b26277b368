#pragma once
// What a data folder must hold for the game to run as made: the files it opens by fixed
// name, the pictures its screens and fonts draw, and every text key it will look up.
#include <map>
#include <string>
#include <vector>

#include "app/required_texts.h"
#include "findings.h"
#include "scene_files.h"

namespace check {

// What every data folder needs, whatever its scenes.
struct Required {
    std::vector<std::string> files;      // paths inside the data folder, beside the text tables
    std::vector<std::string> pictures;   // image names, found in "images/" as the library does
    std::vector<app::NeededText> texts;  // the fixed keys and captions
};
const Required& required();

// The fixed texts, the diary's of every chapter in the folder's chapter list and those the
// scenes of its level files need.
std::vector<app::NeededText> texts_of_folder(const std::string& folder,
                                             const std::map<int, SceneObjects>& scenes);

// Reports each required file that is missing, empty, not a regular file or over the game's
// limit, each required picture that "images/" lacks and each needed key that its table lacks
// or holds with an empty text. Returns how many things it looked for.
int check_required(Findings& findings, const std::map<int, SceneObjects>& scenes);

}  // namespace check
