#pragma once
#include <string>

namespace core {

// Deletes the folder and everything in it, sub-folders depth first. Symbolic links are
// removed as links and never followed, so nothing outside the folder is touched; a path that
// is itself a link is removed as a link. False when something could not be removed.
bool remove_folder_tree(const std::string& folder);

}  // namespace core
