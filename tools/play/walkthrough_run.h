#pragma once
// quillmoor-play --walkthrough: a chapter's walkthrough played headless, with the report.
#include <string>

namespace play {

struct WalkRun {
    std::string user_dir;
    std::string walkthrough_path;
    std::string shot_dir;
    std::string report_path;  // standard output when empty
    int max_frames;
    int window_width;
    int window_height;
    double frame_ms;
    // Frames are not drawn onto the screen, unless a step's picture is asked for.
    bool fast = false;
    // The walk starts from the profile of a player who has just finished the chapter before.
    int chapter = 1;
    // When not empty, the walk makes the scene's contact sheet, writes it here and ends once
    // the search is over.
    std::string sheet_path;
    // The game's random numbers start from it, so that two walks draw the same pictures; from
    // the clock when negative.
    long seed = -1;
};

// The program's exit code, or 1 when a step failed, 2 when the walkthrough cannot be read.
int run_walkthrough(const WalkRun& run);

}  // namespace play
