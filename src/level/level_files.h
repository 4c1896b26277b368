#pragma once
// The contents of a scene's saved files, so that one save can stage them together.
#include <string>
#include <vector>

#include "level/level.h"
#include "level/save_folder.h"

namespace level {

// The level file of the scene in the folder (ending in '/').
SaveFile level_file(const tlevel& scene, const std::string& folder);
// The status file and the quest-value file in the folder.
std::vector<SaveFile> progress_files(const tlevel& scene, const std::string& folder);

}  // namespace level
