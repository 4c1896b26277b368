/*
 * Turns a walkthrough file into what a benchmark needs to play it: parsed steps, and an emptied
 * folder, named after the program and process id, that receives a starting profile for the chapter
 * in the file's name.
 */
#include "chapter_walk.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "player/profile.h"
#include "start_profile.h"

namespace bench {

namespace {

// A file that cannot be opened gives an empty string here, not an error.
std::string read_text(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The chapter of a walkthrough named "chapterN.txt"; 1 for any other name.
int chapter_of(const std::string& path) {
    const std::string name = std::filesystem::path(path).stem().string();
    const std::string digits = name.rfind("chapter", 0) == 0 ? name.substr(7) : "";
    // Two digits at most keep std::stoi in range: "chapter07" gives 7, "chapter0" is raised to 1,
    // and "chapter123" does not count as a number and gives 1.
    const bool number = !digits.empty() && digits.size() <= 2 &&
                        digits.find_first_not_of("0123456789") == std::string::npos;
    return number ? std::clamp(std::stoi(digits), 1, player::chapter_count) : 1;
}

}  // namespace

ChapterWalk prepare_chapter_walk(const std::string& path, const std::string& program) {
    ChapterWalk walk;
    play::WalkParse parsed = play::parse_walkthrough(read_text(path));
    if (parsed.steps.empty() || !parsed.error.empty()) {
        walk.error = path + ": " + (parsed.error.empty() ? "no steps" : parsed.error);
        return walk;
    }
    walk.steps = std::move(parsed.steps);
    walk.user_dir = std::filesystem::temp_directory_path() /
                    ("quillmoor-" + program + "-" + std::to_string(getpid()));
    // Process ids are reused, so a folder left by an earlier run is cleared first.
    std::filesystem::remove_all(walk.user_dir);
    std::filesystem::create_directories(walk.user_dir);
    // On this failure the steps are already filled in, so callers must test error, not steps.
    if (!play::write_start_profile(walk.user_dir.string() + "/", "Walker", chapter_of(path))) {
        walk.error = "cannot write the starting profile";
    }
    return walk;
}

}  // namespace bench
