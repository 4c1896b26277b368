#pragma once
// Where each entry of a text table stands in its file. The game's table reader keeps no
// positions, so this walks the bytes the same way, entry for entry, to name lines.
#include <string_view>
#include <vector>

#include "resources/loc_file.h"

namespace check {

struct EntryPlace {
    int line = 1;         // of the key's first character, else of its opening quote or the end
    bool opened = false;  // an opening quote was found
    bool closed = false;  // the text ends at a closing quote, not at the end of the file
};

std::vector<EntryPlace> locate_entries(std::string_view contents);

// What the reader makes of characters after the last entry's line (a trailing line break,
// say): a last entry with an empty key and the single end-of-file byte, never looked up.
bool is_end_of_file_entry(const resources::TLocFile& table, int i);

}  // namespace check
