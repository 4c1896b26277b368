#pragma once
// The modes a frame of a chapter shows, as the frame benchmarks put each frame down to one.
#include <string>

namespace bench {

// The modes of a chapter, in the order it shows them.
inline constexpr const char* chapter_modes[] = {
    "quest",  "under a message", "close-up",     "puzzle", "picture after the puzzle",
    "search", "trail",           "trail ending", "storm",  "diary"};
// Frames outside the chapter's modes: the logos, the loading, the menus on the way in.
inline constexpr const char* other_screens = "start-up and menus";

// The mode the frame just drawn showed: one of chapter_modes, or other_screens.
const char* mode_shown();

// A picture's file name from a name with spaces ("trail ending" gives "trail-ending.png").
std::string picture_file(std::string name);

}  // namespace bench
