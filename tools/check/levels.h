#pragma once
#include <map>

#include "findings.h"
#include "picture_names.h"
#include "scene_files.h"

namespace check {

// The files of "levels/": the scenes' level files, status and quest-value files, and the
// close-up lists, which are the other files there, each named after a spot of a scene. The
// folder may be missing while the scenes are not there. Returns the files checked; the
// objects of every level file read go into `scenes`, by scene number.
int check_levels(Findings& findings, const SceneImages& images,
                 std::map<int, SceneObjects>& scenes);

}  // namespace check
