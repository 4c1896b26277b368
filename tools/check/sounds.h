#pragma once
#include "findings.h"

namespace check {

// Every file of "sounds/" (the effects and the ambience loops) and of "music/" must be an
// Ogg Vorbis file that decodes to its end and holds some sound. Returns the files checked.
int check_sounds(Findings& findings);

}  // namespace check
