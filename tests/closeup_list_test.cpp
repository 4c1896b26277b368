// Close-up lists: loading with the background rule, the saved copy after a find, the
// fallback to the data folder, and names that must never become paths.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness/headless_game.h"
#include "level/level.h"
#include "level_fixture.h"

using harness::read_file;
using harness::write_file;

namespace {

namespace fs = std::filesystem;

// One global level serves all the tests here, so what one leaves in it is still there for the
// next.
level::tlevel& scene = level::level;

class CloseupList : public testing::Test {
protected:
    // Clears the list first, so that what a test then checks comes from this load. The 2 is
    // expected back as ho_index.
    bool load(const std::string& list) {
        scene.clear_ho_list();
        return scene.load_ho_list(list, 2);
    }
    // Joins the kinds with a space after each, so one comparison covers the count and the order as
    // well.
    std::string kinds() const {
        std::string text;
        for (int i = 0; i < scene.ho_count; ++i)
            text += scene.ho_items[i].kind + " ";
        return text;
    }

    // GoogleTest builds a new fixture object for every test, so each one starts with its own
    // LevelFolders.
    level_fixture::LevelFolders folders_;
};

TEST_F(CloseupList, ThreeEntriesLoadAsPictureItemAndBackground) {
    testing::internal::CaptureStdout();
    ASSERT_TRUE(load("q_chest"));
    // No scene pictures are loaded here, so every name is reported.
    const std::string line = "EXCEPTION_ACCESS_VIOLATION\n";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), line + line + line);
    EXPECT_EQ(scene.ho_index, 2);
    EXPECT_EQ(kinds(), "obs item item ");
    EXPECT_EQ(scene.ho_items[2].name, "ho_chest_bg");
    EXPECT_EQ(scene.ho_items[1].x, 30);
    // Only ho_items[1] counts here. The "obs" entry is no find, and the last entry is the
    // background although its kind is "item" too, which leaves 0 of 1.
    EXPECT_EQ(scene.ho_progress_text(), "0/1");
    EXPECT_FALSE(scene.all_ho_found());

    // Marks the entry as found without playing a click.
    scene.ho_items[1].kind = "nil";
    EXPECT_EQ(scene.ho_progress_text(), "1/1");
    EXPECT_TRUE(scene.all_ho_found());
}

TEST_F(CloseupList, TheSavedCopyKeepsWhatIsLeftAndIsReadFirst) {
    ASSERT_TRUE(load("q_chest"));
    // The saved file must show this as 10, a whole number.
    scene.ho_items[0].x = 10.5f;
    scene.ho_items[1].kind = "nil";
    ASSERT_TRUE(scene.save_ho_list("q_chest"));
    // Each entry takes three lines: name, x and y. The one set to "nil" is gone, and the
    // background stays last.
    EXPECT_EQ(read_file(folders_.save_folder() + "q_chest.cfg"),
              "h_obs_dust\r\n10\r\n20\r\nho_chest_bg\r\n0\r\n0\r\n");

    ASSERT_TRUE(load("q_chest"));
    EXPECT_EQ(kinds(), "obs item ");
    // Neither the "obs" entry nor the background counts, so nothing is left to find, and 0 of 0
    // must pass as complete.
    EXPECT_EQ(scene.ho_progress_text(), "0/0");
    EXPECT_TRUE(scene.all_ho_found());
}

TEST_F(CloseupList, ADamagedCopyIsDeletedAndTheDataFolderReadAgain) {
    const std::string copy = folders_.save_folder() + "q_chest.cfg";
    // The entry lacks its third line, y. The load that meets it fails and deletes the copy; it is
    // the next call that reads the data folder.
    write_file(copy, "ho_key\n30\n");
    EXPECT_FALSE(load("q_chest"));
    EXPECT_FALSE(fs::exists(copy));
    ASSERT_TRUE(load("q_chest"));
    EXPECT_EQ(scene.ho_count, 3);

    // With the data file gone as well, the load has nothing to fall back on and must leave the
    // list empty.
    fs::remove(folders_.data_levels() + "q_chest.cfg");
    EXPECT_FALSE(load("q_chest"));
    EXPECT_EQ(scene.ho_count, 0);
}

TEST_F(CloseupList, EntriesBeyondTheTableAreLeftOutAndLogged) {
    std::string text;
    // 260 entries against a table of 257: ho_0 to ho_256 are kept and the last three dropped, the
    // number the log must give.
    for (int i = 0; i < 260; ++i)
        text += "ho_" + std::to_string(i) + "\n1\n2\n";
    write_file(folders_.data_levels() + "q_big.cfg", text);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(load("q_big"));
    // Ends the capture and drops its text, which keeps the reports of missing pictures out of the
    // test's own output.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(scene.ho_count, 257);
    EXPECT_EQ(scene.ho_items[256].name, "ho_256");
    EXPECT_NE(folders_.log().find("3 entries beyond the first 257 left out"), std::string::npos);
}

TEST_F(CloseupList, NamesThatCouldLeaveTheFolderAreNeverUsedAsPaths) {
    // A valid list right where "../" would lead from the data folder's levels.
    write_file(folders_.data_levels() + "../outside.cfg", "ho_key\n1\n2\nbg\n0\n0\n");
    // Sits one level above the save folder; its contents show later that a refused save wrote
    // nothing there.
    write_file(folders_.save_folder() + "../victim.cfg", "keep me");
    // Besides separators and dots, a control character and a byte outside ASCII must be refused
    // too.
    for (const char* name : {"../outside", "..", "a/b", "a\\b", "tab\there", "caf\xE9"}) {
        SCOPED_TRACE(name);
        // A count other than 0, so that the 0 expected below cannot simply be left over from
        // before.
        scene.ho_count = 5;
        EXPECT_FALSE(load(name));
        EXPECT_EQ(scene.ho_count, 0);
        EXPECT_FALSE(scene.save_ho_list(name));
    }
    EXPECT_FALSE(scene.save_ho_list("../victim"));
    EXPECT_EQ(read_file(folders_.save_folder() + "../victim.cfg"), "keep me");

    scene.quest_count = 2;
    scene.quest_objs[0].name = "../victim";
    scene.quest_objs[0].state = "star";
    // A valid name after the bad one: the deletion must pass over the first and still reach the
    // second.
    scene.quest_objs[1].name = "q_chest";
    scene.quest_objs[1].state = "star";
    write_file(folders_.save_folder() + "q_chest.cfg", "ho_key\n1\n2\n");
    scene.delete_ho_saves();
    EXPECT_TRUE(fs::exists(folders_.save_folder() + "../victim.cfg"));
    EXPECT_FALSE(fs::exists(folders_.save_folder() + "q_chest.cfg"));
}

TEST(CloseupSaves, AFreshStartDeletesTheListsOfQuestAndSearchSpots) {
    level_fixture::LevelFolders folders;
    scene.quest_count = 1;
    scene.quest_objs[0].name = "q_chest";
    scene.quest_objs[0].state = "star";
    scene.search_count = 2;
    scene.search_objs[0].name = "i_crate";
    scene.search_objs[0].state = "star";
    scene.search_objs[1].name = "i_shell";
    // The three files have the same contents, and this spot's state is "item" where the others
    // have "star", so its list must survive.
    scene.search_objs[1].state = "item";
    for (const char* list : {"q_chest", "i_crate", "i_shell"})
        write_file(folders.save_folder() + list + ".cfg", "ho_key\n1\n2\n");
    scene.delete_ho_saves();
    EXPECT_FALSE(fs::exists(folders.save_folder() + "q_chest.cfg"));
    EXPECT_FALSE(fs::exists(folders.save_folder() + "i_crate.cfg"));
    EXPECT_TRUE(fs::exists(folders.save_folder() + "i_shell.cfg"));  // not a close-up spot
}

}  // namespace
