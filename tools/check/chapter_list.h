#pragma once
#include <string>
#include <vector>

#include "findings.h"
#include "resources/loc_file.h"
#include "table_places.h"

namespace check {

// Entry n - 1 of the chapter list names the scene of chapter n: every one of the twelve
// chapters needs an entry, and no scene may be played twice.
void check_chapter_list(Findings& findings, const std::string& path,
                        const resources::TLocFile& list, const std::vector<EntryPlace>& places);

}  // namespace check
