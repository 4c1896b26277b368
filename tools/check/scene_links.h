#pragma once
#include <map>

#include "findings.h"
#include "picture_names.h"
#include "scene_files.h"

namespace check {

// What ties a scene's level file to the rest of the data, for every scene whose level file
// was read to its end: each close-up spot ("star") has its close-up list in "levels/", every
// item named in "text/inventory.cfg" has a picture to show in the bar, and every sparkle of
// "text/spark.cfg" names a quest object of the scene.
void check_scene_links(Findings& findings, const std::map<int, SceneObjects>& scenes,
                       const SceneImages& images);

}  // namespace check
