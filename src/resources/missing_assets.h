#pragma once
// A record of every asset the game asked for and did not have, so that tools such as the
// headless player can list them. Missing assets are tolerated in play; this only remembers
// them and writes nothing anywhere.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace resources {

// kind is a short word such as "text", "image" or "sound"; name is what was asked for.
// Each (kind, name) pair is kept once, in the order it was first reported.
void report_missing_asset(const char* kind, std::string_view name);

const std::vector<std::pair<std::string, std::string>>& missing_assets();

}  // namespace resources
