// The folders of src/ stand in floors, listed from the ground up in docs/ARCHITECTURE.md;
// a folder may include only its own headers and those of the floors below it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Compares the quoted includes under src/ with the floor numbers written in the architecture
// document. Both tests start from read_floors, which turns the document's list into a map from
// folder to number. The first test checks that map against the folders on disk. The second walks
// the files of each listed folder, and relies on the first: a folder missing from the map is
// neither scanned nor recognised as a target.
const fs::path source_dir = QUILLMOOR_SOURCE_DIR;

// Folder name to floor number, from the numbered list under "## Floors".
std::map<std::string, int> read_floors() {
    std::ifstream doc(source_dir / "docs" / "ARCHITECTURE.md");
    const std::regex item(R"(^(\d+)\. `([a-z_]+)`)");
    std::map<std::string, int> floors;
    bool in_floors = false;
    for (std::string line; std::getline(doc, line);) {
        // Each "## " heading switches the flag on or off, so numbered lists in other sections are
        // ignored. A "### " heading doesn't match and leaves it as it was.
        if (line.rfind("## ", 0) == 0) in_floors = line == "## Floors";
        std::smatch match;
        // "3. `level`" stores floors["level"] = 3.
        if (in_floors && std::regex_search(line, match, item))
            floors[match[2]] = std::stoi(match[1]);
    }
    return floors;
}

std::vector<std::string> src_folders() {
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(source_dir / "src"))
        if (entry.is_directory()) folders.push_back(entry.path().filename().string());
    return folders;
}

// "src/level/level.cpp includes frontend/diary.h" for every include that runs upward.
std::vector<std::string> upward_includes(const std::map<std::string, int>& floors) {
    const std::regex include(R"(^\s*#\s*include\s*"([a-z_]+)/[^"]+")");
    std::vector<std::string> found;
    for (const auto& [folder, floor] : floors) {
        const fs::path root = source_dir / "src" / folder;
        // Iterating over a folder that doesn't exist would throw, so a floor listed without one is
        // skipped.
        if (!fs::is_directory(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream file(entry.path());
            for (std::string line; std::getline(file, line);) {
                std::smatch match;
                if (!std::regex_search(line, match, include)) continue;
                const auto target = floors.find(match[1]);
                // Strictly greater, so a folder's includes of its own headers pass.
                if (target != floors.end() && target->second > floor)
                    found.push_back(fs::relative(entry.path(), source_dir).string() + " includes " +
                                    line.substr(line.find('"')));
            }
        }
    }
    return found;
}

TEST(Layering, EveryFolderOfSrcHasItsFloor) {
    const std::map<std::string, int> floors = read_floors();
    ASSERT_FALSE(floors.empty()) << "no numbered list under \"## Floors\" in ARCHITECTURE.md";
    for (const std::string& folder : src_folders())
        EXPECT_TRUE(floors.count(folder)) << "src/" << folder << " is not in the floors";
    std::set<int> numbers;
    for (const auto& entry : floors)
        numbers.insert(entry.second);
    // The set drops repeats: floors 1, 2, 2 give two numbers for three folders.
    EXPECT_EQ(numbers.size(), floors.size()) << "two folders share a floor number";
}

TEST(Layering, NoFolderIncludesOneAboveIt) {
    const std::vector<std::string> upward = upward_includes(read_floors());
    std::string list;
    for (const std::string& line : upward)
        list += "\n  " + line;
    EXPECT_TRUE(upward.empty()) << "includes that run upward:" << list;
}

}  // namespace
