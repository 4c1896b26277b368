#pragma once
// Where the game's data folder is: given on the command line, beside the program (a build),
// or where an installation puts it beside the program's folder.
#include <string>
#include <vector>

namespace app {

// The places tried, in order: chosen (when not empty), program_dir + "data/", then the
// installed data folder relative to program_dir. Each ends in a separator.
std::vector<std::string> data_folder_places(const std::string& chosen,
                                            const std::string& program_dir);

// The first place that holds every file the game needs to start. When none does, throws
// core::RequiredDataError naming every place tried and what it lacks.
std::string find_data_folder(const std::string& chosen, const std::string& program_dir);

}  // namespace app
