#pragma once
#include "findings.h"

namespace check {

// Every file of "images/" and of the folders in it (the shared, splash, preview and scene
// sets) must be a PNG or JPEG picture of at most 4096 x 4096 pixels that decodes, and a
// trail picture must mark at least one pixel. Returns the files checked.
int check_pictures(Findings& findings);

}  // namespace check
