#pragma once
#include "findings.h"

namespace check {

// The tables "text/*.cfg", read by the game's own reader: the five the game needs must be
// there, every entry must be a key with a quoted text, keys looked up by name must be
// unique in their file, and the chapter list must name scenes. Returns the files checked.
int check_text_tables(Findings& findings);

}  // namespace check
