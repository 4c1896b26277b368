#pragma once
// What the chapter benchmarks need before a walk: its steps and a fresh user folder holding
// the profile it starts from.
#include <filesystem>
#include <string>
#include <vector>

#include "walkthrough.h"

namespace bench {

struct ChapterWalk {
    std::vector<play::WalkStep> steps;
    std::filesystem::path user_dir;  // under the temporary folder, named after the program
    std::string error;               // what went wrong; the walk cannot start then
};

// Reads the walkthrough "chapterN.txt" (any other name plays as chapter 1) and writes, in a
// new user folder, the profile of a player who has just finished the chapter before, as the
// chapter's walkthrough test plays it.
ChapterWalk prepare_chapter_walk(const std::string& path, const std::string& program);

}  // namespace bench
