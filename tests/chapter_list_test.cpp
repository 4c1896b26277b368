// The chapter list: every chapter of the story needs the number of its scene, or the game
// stops with the required-data message instead of playing a scene of nothing.
#include <gtest/gtest.h>

#include <string>

#include "core/required_data.h"
#include "harness/headless_game.h"
#include "resources/loc_tables.h"

namespace {

// Gives each chapter the scene of its own number, as in chapter3 "3". The text in between follows
// every entry, the twelfth included.
std::string twelve_chapters(const std::string& between = "") {
    std::string list;
    for (int chapter = 1; chapter <= 12; ++chapter)
        list += "chapter" + std::to_string(chapter) + " \"" + std::to_string(chapter) + "\"\n" +
                between;
    return list;
}

TEST(ChapterList, AFullListLoadsWithBlankLinesBetweenAndAfterItsEntries) {
    harness::TempDir folder;
    harness::write_file(folder.path() + "list.cfg", twelve_chapters("\r\n\r\n") + "\n\n\n");
    resources::LoadChapterList(folder.path() + "list.cfg");
    EXPECT_EQ(resources::chapter_scene_number(1), "1");
    EXPECT_EQ(resources::chapter_scene_number(2), "2");
    EXPECT_EQ(resources::chapter_scene_number(12), "12");
}

TEST(ChapterList, AChapterWithoutASceneStopsTheGameNamingTheListAndTheChapter) {
    std::string eleven = twelve_chapters();
    // The twelfth entry is the last, so erasing from its name to the end leaves eleven whole
    // entries.
    eleven.erase(eleven.find("chapter12"));
    std::string thirteen = twelve_chapters();
    // The quotes make the search match the scene number and not the 5 in "chapter5". Chapter 5
    // then asks for scene 13, while chapters 1 to 4 stay valid, so 5 is the first to fail.
    thirteen.replace(thirteen.find("\"5\""), 3, "\"13\"");
    const struct {
        const char* name;
        std::string contents;
        int chapter;  // the first without a scene
    } lists[] = {
        {"empty", "", 1},
        {"blank lines", "\n\r\n\n", 1},
        {"eleven entries", eleven, 12},
        {"a scene past the story", thirteen, 5},
        {"a scene number with a line break", "chapter1 \"\n1\"\n", 1},
    };
    for (const auto& list : lists) {
        harness::TempDir folder;
        const std::string path = folder.path() + "list.cfg";
        harness::write_file(path, list.contents);
        try {
            resources::LoadChapterList(path);
            // Reached only when nothing was thrown. ADD_FAILURE records the failure and lets the
            // remaining lists run.
            ADD_FAILURE() << list.name << ": loaded";
        } catch (const core::RequiredDataError& error) {
            const std::string message = error.what();
            // The words before the number and the colon after it frame it, so a message about
            // chapter 12 cannot pass for one about chapter 1.
            EXPECT_NE(message.find("for chapter " + std::to_string(list.chapter) + ": " + path),
                      std::string::npos)
                << list.name << ": " << message;
        }
    }
}

}  // namespace
