// The level file, the status file and the quest-value file.
#include <gtest/gtest.h>

#include <filesystem>

#include "effects/particles.h"
#include "harness/headless_game.h"
#include "level/level.h"
#include "level_fixture.h"

using harness::read_file;
using harness::write_file;

namespace {

// Drives the global level object through its file code: a test loads text, then checks the
// object's fields, the files it writes back or the answers of its queries. The object outlives
// each test, so a test loads the scene it needs before looking at anything. The fixture supplies a
// copy of the data folder with a fresh save folder, and a separate scratch folder for hand-written
// level files.
level::tlevel& scene = level::level;

// Every line is ended, the last one too: {"a", "b"} gives "a\r\nb\r\n".
std::string crlf_lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

class LevelFile : public testing::Test {
protected:
    // load_level is given only a folder, and the scene name picks the file in it, so the name must
    // be set before any load.
    void SetUp() override { scene.scene_name = "scene1"; }

    // Writes the file as the scene's level file in a folder of its own and loads it.
    bool load_text(const std::string& text) {
        write_file(folder_.path() + "scene1.cfg", text);
        return scene.load_level(folder_.path());
    }

    // GoogleTest builds a new fixture object for each test, so both folders start without files
    // from the test before.
    level_fixture::LevelFolders folders_;
    harness::TempDir folder_;
};

TEST_F(LevelFile, TheFixtureSceneLoadsFromCrLfAndIsWrittenBackRounded) {
    ASSERT_TRUE(scene.load_level(folders_.data_levels()));
    ASSERT_EQ(scene.search_count, 2);
    ASSERT_EQ(scene.quest_count, 4);
    EXPECT_EQ(scene.search_objs[1].name, "s_coin");
    EXPECT_FLOAT_EQ(scene.search_objs[1].x, 300.5f);
    EXPECT_EQ(scene.quest_objs[2].state, "star");
    EXPECT_EQ(scene.inv_row_y, 702);

    // Positions are written as whole numbers: the coin's 300.5 comes out as 300.
    ASSERT_TRUE(scene.save_level(folder_.path()));
    EXPECT_EQ(
        read_file(folder_.path() + "scene1.cfg"),
        crlf_lines({"2",       "s_cup", "100", "200",  "item",   "s_coin", "300", "400",   "item",
                    "4",       "q_key", "500", "600",  "item",   "q_door", "700", "300",   "closed",
                    "q_chest", "800",   "350", "star", "q_lamp", "50",     "60",  "static"}));
}

TEST_F(LevelFile, EdgeValuesSurviveARoundTrip) {
    // LF line ends, a 20-character name and state, remarks after numbers, halves, a sign.
    ASSERT_TRUE(
        load_text("1\nabcdefghijklmnopqrst\n511.5 remark\n+512.5\nstate_of_twenty_char\n"
                  "1 quest objects\nq_x\n-0.4\n1e2\ninv\n"));
    // Names and states are cut to 16 characters, here from 20.
    EXPECT_EQ(scene.search_objs[0].name, "abcdefghijklmnop");
    EXPECT_EQ(scene.search_objs[0].state, "state_of_twenty_");
    ASSERT_TRUE(scene.save_level(folder_.path()));
    // Halves go to the even neighbour, so 511.5 and 512.5 both become 512. -0.4 is written as 0
    // without a sign, and 1e2 as 100.
    EXPECT_EQ(read_file(folder_.path() + "scene1.cfg"),
              crlf_lines({"1", "abcdefghijklmnop", "512", "512", "state_of_twenty_", "1", "q_x",
                          "0", "100", "inv"}));

    ASSERT_TRUE(scene.load_level(folder_.path()));
    EXPECT_EQ(scene.search_objs[0].x, 512.0f);
    EXPECT_EQ(scene.search_objs[0].y, 512.0f);
}

TEST_F(LevelFile, CountsOfZeroGiveAnEmptyScene) {
    // A scene with objects is loaded first, so the zero counts have something to replace.
    ASSERT_TRUE(scene.load_level(folders_.data_levels()));
    ASSERT_TRUE(load_text("0\r\n0\r\n"));
    EXPECT_EQ(scene.search_count, 0);
    EXPECT_EQ(scene.quest_count, 0);
    EXPECT_TRUE(scene.all_search_found());
    EXPECT_EQ(scene.search_progress_text(), "0/0");
}

TEST_F(LevelFile, ADamagedFileFailsAndKeepsTheObjectsReadInFull) {
    struct Case {
        const char* text;
        // Search objects still counted after the failed load. In the fourth case two are announced
        // but the second stops after its x, which leaves 1; in the last case the failure lies in
        // the quest part, so the one search object stays.
        int search_read;
    };
    const Case cases[] = {
        {"", 0},
        {"two\n", 0},
        {"-1\n0\n", 0},
        {"2\na\n1\n2\nitem\nb\n3\n", 1},              // ends inside the second object
        {"1\na\n12abc\n2\nitem\n0\n", 0},             // not a number
        {"1\na\nnan\n2\nitem\n0\n", 0},               // not a finite number
        {"1\na\n1\n2\nitem\n1\nq\n1\n1e39\nx\n", 1},  // beyond a float
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(load_text(c.text));
        EXPECT_EQ(scene.search_count, c.search_read);
    }
    std::filesystem::remove(folder_.path() + "scene1.cfg");
    EXPECT_FALSE(scene.load_level(folder_.path()));
}

TEST_F(LevelFile, LoadingResetsTheObjectsAndReusesTheirParticleSystems) {
    ASSERT_TRUE(scene.load_level(folders_.data_levels()));
    // A reference to the table slot, not a copy, so the checks after the second load see what that
    // load did to the same object.
    level::tscene_obj& key = scene.quest_objs[0];
    effects::TParticleSystem* sparks = key.sparks;
    ASSERT_NE(sparks, nullptr);
    ASSERT_NE(key.sparks2, nullptr);
    // Puts something into the system, so that the count of zero below shows it was emptied as well
    // as kept.
    effects::emit(*sparks, "pspark", 0xFFFFFFFF, 1, 1, 0, 0, 1, 1, 1, 0, 0, false, false, 0);
    key.qid = 4;
    key.visited = true;
    key.msg_variant = 2;
    scene.search_objs[0].whooshed = true;
    scene.inv_scroll = -160;

    ASSERT_TRUE(scene.load_level(folders_.data_levels()));
    EXPECT_EQ(key.sparks, sparks);
    EXPECT_EQ(sparks->count, 0);
    EXPECT_EQ(key.qid, 0);
    EXPECT_FALSE(key.visited);
    EXPECT_EQ(key.msg_variant, 0);
    EXPECT_FALSE(scene.search_objs[0].whooshed);
    EXPECT_EQ(scene.inv_scroll, 0);
}

TEST_F(LevelFile, ObjectsBeyondTheTableAreLeftOutAndLogged) {
    std::string text = "300\n";
    for (int i = 0; i < 300; ++i)
        text += "s" + std::to_string(i) + "\n1\n2\nitem\n";
    text += "1\nq_last\n3\n4\nstatic\n";
    ASSERT_TRUE(load_text(text));
    // The table holds 257 objects, so index 256 is the last one used and 300 - 257 = 43 are left
    // out.
    EXPECT_EQ(scene.search_count, 257);
    EXPECT_EQ(scene.search_objs[256].name, "s256");
    // The surplus objects still have to be read past: the quest count comes after them in the
    // file.
    ASSERT_EQ(scene.quest_count, 1);
    EXPECT_EQ(scene.quest_objs[0].name, "q_last");
    EXPECT_NE(folders_.log().find("43 objects beyond the first 257 left out"), std::string::npos)
        << folders_.log();
}

TEST_F(LevelFile, ProgressRoundTripsModeAndQuestValues) {
    ASSERT_TRUE(scene.load_level(folders_.data_levels()));
    scene.mode = "ispy";
    // Gives -5, 5, 15 and 25, so a negative value makes the trip too.
    for (int i = 0; i < scene.quest_count; ++i)
        scene.quest_objs[i].qid = 10 * i - 5;
    ASSERT_TRUE(scene.save_progress());
    EXPECT_EQ(read_file(folders_.save_folder() + "scene1_st.cfg"), "ispy\r\n");
    EXPECT_EQ(read_file(folders_.save_folder() + "scene1_qid.cfg"),
              crlf_lines({"-5", "5", "15", "25"}));

    // Overwrites the values in memory, so that what is checked below can only have come from the
    // files.
    scene.mode = "quest";
    for (int i = 0; i < scene.quest_count; ++i)
        scene.quest_objs[i].qid = 0;
    ASSERT_TRUE(scene.load_progress());
    EXPECT_EQ(scene.mode, "ispy");
    EXPECT_EQ(scene.quest_objs[3].qid, 25);
}

TEST_F(LevelFile, DamagedProgressFailsButReadsWhatItCan) {
    ASSERT_TRUE(scene.load_level(folders_.data_levels()));
    const std::string status = folders_.save_folder() + "scene1_st.cfg";
    const std::string values = folders_.save_folder() + "scene1_qid.cfg";

    write_file(status, "menu\r\n");
    write_file(values, "1\n2\n3\n4\n");
    // Neither the mode in the file nor the fallback, so the change to "quest" is visible.
    scene.mode = "trail";
    EXPECT_FALSE(scene.load_progress());
    EXPECT_EQ(scene.mode, "quest");
    EXPECT_EQ(scene.quest_objs[3].qid, 4);  // read even though the mode was unknown

    std::filesystem::remove(status);
    scene.mode = "trail";
    EXPECT_FALSE(scene.load_progress());
    EXPECT_EQ(scene.mode, "trail");  // a missing status file leaves the mode

    write_file(status, "ispy\n");
    // Two values for four quest objects: the load fails, yet the mode from the intact status file
    // is taken.
    write_file(values, "1\n2\n");
    EXPECT_FALSE(scene.load_progress());
    EXPECT_EQ(scene.mode, "ispy");
}

TEST_F(LevelFile, QueriesLookAtTheObjectsInUseOnly) {
    ASSERT_TRUE(
        load_text("2\na\n0\n0\nfound\nb\n0\n0\nwow\n"
                  "3\nq_bag\n0\n0\ninv\nq_bag\n0\n0\nselect\nq_gem\n0\n0\nstar\n"));
    // Two objects are named q_bag. Only the first gets a value, and quest_value below answers with
    // that 7 rather than the second one's 0.
    scene.quest_objs[0].qid = 7;
    scene.quest_objs[3] = scene.quest_objs[2];  // beyond the count: must not count
    scene.quest_objs[3].state = "item";
    // Of the two search objects only the one in state "found" counts; "wow" does not.
    EXPECT_EQ(scene.search_progress_text(), "1/2");
    EXPECT_FALSE(scene.all_search_found());
    EXPECT_EQ(scene.quest_value("q_bag"), 7);
    EXPECT_EQ(scene.quest_value("q_none"), 0);
    EXPECT_TRUE(scene.quest_obj_in_inventory("q_bag"));
    EXPECT_FALSE(scene.quest_obj_in_inventory("q_gem"));
    // The second q_bag is in state "select", which counts as held.
    EXPECT_FALSE(scene.nothing_held());
    EXPECT_TRUE(scene.inventory_nonempty());
    // No object in use is in state "item"; the copy in slot 3 is, and would turn this true if it
    // were looked at. The "star" of q_gem counts only for the query that includes spots.
    EXPECT_FALSE(scene.any_item_left());
    EXPECT_TRUE(scene.any_item_or_spot_left());
}

}  // namespace
