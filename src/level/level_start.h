#pragma once
// Starting a chapter, fresh from the data folder or resumed from the player's save folder,
// and saving the scene when the player leaves it.
#include <string>

namespace level {

// Begins loading the chapter's scene ahead of its start, while the start plays.
void prepare_level(int chapter);

// Starts the chapter (1-based); -1 restarts the chapter being played, always fresh and
// without reloading its images. The caller has switched to the game screen.
void start_level(int chapter);

// Writes the profile, then the scene's level file, status and quest values into the
// profile's save folder, which is created when missing.
void save_scene();

}  // namespace level
