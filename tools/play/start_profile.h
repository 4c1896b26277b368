#pragma once
// The profile a chapter's walk starts from: that of a player who has just finished the
// chapter before, written by the game's own profile and options writers.
#include <string>

namespace play {

// Writes, under the application-data directory app_data (ending in a separator), the profile
// `name` with `chapter` reached and the tutorial notes the chapters before it always show,
// and the options naming it the active player, so the game starts on its menu. Chapter 1
// writes nothing: its walk names a new player. False when a file could not be written.
bool write_start_profile(const std::string& app_data, const std::string& name, int chapter);

}  // namespace play
