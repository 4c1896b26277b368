// Saving a scene: the save folder's files and the profile are all old or all new after a
// crash, a write that breaks off leaves the old files, and an unwritable save folder never
// stops the game.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/headless.h"
#include "harness/headless_game.h"
#include "level/level.h"
#include "level/level_files.h"
#include "level/level_start.h"
#include "level/save_folder.h"
#include "level_fixture.h"
#include "menu_fixture.h"
#include "player/profile.h"
#include "walkthrough.h"

using harness::read_file;
using harness::write_file;

namespace {

namespace fs = std::filesystem;

level::tlevel& scene = level::level;

// The scene as loaded, or played to its end: other positions, states, mode and values, and
// the next chapter reached.
void set_version(int version) {
    player::reached_chapter = 1 + version;
    scene.mode = version == 0 ? "quest" : "ispy";
    for (int i = 0; i < scene.quest_count; ++i) {
        scene.quest_objs[i].x = 100.0f * i + version;
        scene.quest_objs[i].state = version == 0 ? "item" : "inv";
        scene.quest_objs[i].qid = version * 10 + i;
    }
}

// The texts of the scene's saved files, by path.
std::map<std::string, std::string> saved_texts(const std::string& folder) {
    std::map<std::string, std::string> texts;
    for (const level::SaveFile& file : level::progress_files(scene, folder)) {
        texts[file.path] = file.contents;
    }
    const level::SaveFile level_file = level::level_file(scene, folder);
    texts[level_file.path] = level_file.contents;
    texts[player::profile_file_path("Tester")] = player::profile_file_text();
    return texts;
}

std::set<std::string> names_in(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class SceneSave : public testing::Test {
protected:
    void SetUp() override {
        scene.scene_name = "scene1";
        ASSERT_TRUE(scene.load_level(folders_.data_levels()));
        for (int version : {0, 1}) {
            set_version(version);
            versions_[version] = saved_texts(folders_.save_folder());
        }
    }
    void TearDown() override {
        level::set_stage_writer(nullptr);
        level::stop_next_save_after(-1);
    }

    // Which version every saved file holds: 0 or 1 when all hold the same, -1 for a mix.
    int saved_version() const {
        for (int version : {0, 1}) {
            bool all = true;
            for (const auto& [path, text] : versions_[version])
                all = all && read_file(path) == text;
            if (all) return version;
        }
        return -1;
    }

    // The save folder's files, and beside it the profile and nothing else.
    void expect_only_the_saved_files() const {
        EXPECT_EQ(names_in(folders_.save_folder()),
                  (std::set<std::string>{"scene1.cfg", "scene1_st.cfg", "scene1_qid.cfg"}));
        EXPECT_EQ(names_in(folders_.save_folder() + ".."),
                  (std::set<std::string>{"Tester.cfg", "Tester-data"}));
    }

    level_fixture::LevelFolders folders_;
    std::map<std::string, std::string> versions_[2];
};

TEST_F(SceneSave, AKilledSaveLeavesTheOldSetOrTheNewOneWithItsProfile) {
    set_version(0);
    // The kills fall anywhere within about three saves, however fast the disk is.
    const auto start = std::chrono::steady_clock::now();
    level::save_scene();
    const auto save_us = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    std::random_device seed_source;
    const unsigned seed = seed_source();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delay_us(0, 3 * save_us.count() + 100);

    for (int round = 0; round < 200; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int version = 1;; version = 1 - version) {
                set_version(version);
                level::save_scene();
            }
        }
        usleep(static_cast<useconds_t>(delay_us(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        level::finish_interrupted_saves();  // what the next start does
        ASSERT_NE(saved_version(), -1) << "round " << round;
    }
    set_version(0);
    ASSERT_TRUE(scene.load_level(folders_.save_folder()));
    EXPECT_TRUE(scene.load_progress());
    level::save_scene();
    expect_only_the_saved_files();
}

// Killed after each step of a save (three files and the profile staged, their list written,
// four renames, the list removed), the next start finds the old set or the new one, never a
// mix: before the list is written it keeps the old set, after that it finishes the save.
TEST_F(SceneSave, ASaveKilledBetweenAnyTwoStepsIsFinishedOrUndoneWhole) {
    const int steps = 4 + 1 + 4 + 1;
    for (int done = 0; done <= steps; ++done) {
        SCOPED_TRACE("killed after step " + std::to_string(done));
        set_version(0);
        level::save_scene();
        ASSERT_EQ(saved_version(), 0);
        set_version(1);
        level::stop_next_save_after(done);
        level::save_scene();
        level::finish_interrupted_saves();  // what the next start does
        EXPECT_EQ(saved_version(), done < 5 ? 0 : 1);
        expect_only_the_saved_files();
    }
}

// Writes the first half of the file, then fails, as a full disk would.
bool half_write_fails(const std::string& path, const std::string& contents) {
    write_file(path, contents.substr(0, contents.size() / 2));
    return false;
}

// Lets the first staged file through and breaks off the second.
bool second_write_fails(const std::string& path, const std::string& contents) {
    static int writes = 0;
    if (++writes == 2) return half_write_fails(path, contents);
    write_file(path, contents);
    return true;
}

// The scene's files stay old; the profile, with the chapter reached and the notes seen, is
// then saved by itself rather than lost with them.
TEST_F(SceneSave, AWriteBrokenOffHalfWayLeavesTheOldSceneFiles) {
    set_version(0);
    level::save_scene();
    set_version(1);
    const std::string profile = player::profile_file_path("Tester");
    for (auto writer : {half_write_fails, second_write_fails}) {
        level::set_stage_writer(writer);
        level::save_scene();
        for (const auto& [path, text] : versions_[0]) {
            if (path != profile) EXPECT_EQ(read_file(path), text) << path;
        }
        EXPECT_EQ(read_file(profile), versions_[1].at(profile));
        expect_only_the_saved_files();
    }
    level::set_stage_writer(nullptr);
    level::save_scene();
    for (const auto& [path, text] : versions_[1])
        EXPECT_EQ(read_file(path), text) << path;
}

TEST_F(SceneSave, StrayTemporariesAreIgnoredWhenLoadingAndCleanedUp) {
    set_version(1);
    level::save_scene();
    const std::string folder = folders_.save_folder();
    write_file(folder + "scene1.cfg.new", "2\ntorn");
    write_file(folder + "scene1_st.cfg.new.tmp4242", "tr");
    write_file(folder + "q_chest.cfg.tmp17", "ho_");
    write_file(folder + "notes.tmp", "not ours");
    write_file(player::profile_file_path("Tester") + ".new", "9\r\n");

    set_version(0);
    ASSERT_TRUE(scene.load_level(folder));
    ASSERT_TRUE(scene.load_progress());
    player::load_profile();
    EXPECT_EQ(saved_texts(folder), versions_[1]);

    level::save_scene();
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"scene1.cfg", "scene1_st.cfg",
                                                       "scene1_qid.cfg", "notes.tmp"}));
    EXPECT_EQ(names_in(folder + ".."), (std::set<std::string>{"Tester.cfg", "Tester-data"}));
}

TEST_F(SceneSave, AnUnwritableSaveFolderIsLoggedOnceAndPlayGoesOn) {
    const std::string folder = folders_.save_folder();
    fs::remove_all(folder);
    write_file(folder.substr(0, folder.size() - 1), "a file where the folder belongs");
    level::save_scene();
    level::save_scene();
    EXPECT_FALSE(scene.save_ho_list("q_chest"));
    const std::string log = folders_.log();
    const std::string line = "Progress could not be saved";
    ASSERT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(log.find(line), log.rfind(line)) << log;
}

// As a kill at different points of two saves left them: Tester's renames had begun (the
// level file is still staged, the status file moved, the profile staged beside the folder),
// Uma's save was killed before its list, with a temporary file of the write in progress.
TEST(SaveAtStart, AListedSaveIsFinishedAndAnUnlistedOneUndoneBeforeTheMenus) {
    harness::HeadlessGame game;
    const std::string players = game.user_folder() + "Players/";
    fs::create_directories(players + "Tester-data");
    fs::create_directories(players + "Uma-data");
    const std::string tester = players + "Tester-data/";
    const std::string uma = players + "Uma-data/";
    const std::map<std::string, std::string> left_behind = {
        {players + "Tester.cfg", "1\r\n"},
        {players + "Tester.cfg.new", "2\r\n"},
        {tester + "scene1.cfg", "old level"},
        {tester + "scene1.cfg.new", "new level"},
        {tester + "scene1_st.cfg", "trail\r\n"},
        {tester + "saving.list", "scene1.cfg\nscene1_st.cfg\n../Tester.cfg\n"},
        {players + "Uma.cfg", "3\r\n"},
        {players + "Uma.cfg.new", "4\r\n"},
        {uma + "scene2.cfg", "old level"},
        {uma + "scene2.cfg.new", "new level"},
        {uma + "scene2_st.cfg.new.tmp4242", "tr"},
    };
    for (const auto& [path, contents] : left_behind)
        write_file(path, contents);

    ASSERT_EQ(game.run_frames(1), 0);
    EXPECT_EQ(read_file(players + "Tester.cfg"), "2\r\n");
    EXPECT_EQ(read_file(tester + "scene1.cfg"), "new level");
    EXPECT_EQ(read_file(tester + "scene1_st.cfg"), "trail\r\n");
    EXPECT_EQ(names_in(tester), (std::set<std::string>{"scene1.cfg", "scene1_st.cfg"}));
    EXPECT_EQ(read_file(players + "Uma.cfg"), "3\r\n");
    EXPECT_EQ(read_file(uma + "scene2.cfg"), "old level");
    EXPECT_EQ(names_in(uma), std::set<std::string>{"scene2.cfg"});
    EXPECT_EQ(names_in(players),
              (std::set<std::string>{"Tester.cfg", "Tester-data", "Uma.cfg", "Uma-data"}));
}

// The first chapter played to its end, its final save killed after each of its steps (the
// scene's three files and the profile staged, the list, four renames, the list's removal;
// after the last, not at all), then the program started again: the profile shows chapter 2
// exactly when the scene's files are there. Only the final save writes them.
class FinalSaveKilled : public testing::TestWithParam<int> {};

TEST_P(FinalSaveKilled, TheNextStartFindsTheProfileAndTheSceneAgreeing) {
    const std::string path = std::string(QUILLMOOR_SOURCE_DIR) + "/tests/walkthroughs/chapter1.txt";
    play::Walker walker(play::parse_walkthrough(read_file(path)).steps, {.profile = "Walker"});
    harness::HeadlessGame game;
    bool armed = false;
    game.run([&](long frame) {
        if (frame == 0) engine::headless::set_rasterising(false);
        // The chapter reached grows as the trail is lit, a fade before the final save.
        if (!armed && player::reached_chapter == 2) {
            level::stop_next_save_after(GetParam());
            armed = true;
        }
        return frame < 30000 && walker.feed(frame);
    });
    ASSERT_TRUE(walker.finished());
    ASSERT_TRUE(armed);
    ASSERT_EQ(game.run_frames(1), 0);

    const std::string players = game.user_folder() + "Players/";
    const bool new_profile = menu_fixture::lines_of(players + "Walker.cfg").at(0) == "2";
    EXPECT_EQ(new_profile, GetParam() >= 5) << "the list is written in step 5";
    for (const char* file : {"scene1.cfg", "scene1_st.cfg", "scene1_qid.cfg"})
        EXPECT_EQ(fs::exists(players + "Walker-data/" + file), new_profile) << file;
    for (const std::string& name : names_in(players + "Walker-data")) {
        EXPECT_FALSE(name.ends_with(".new") || name == "saving.list") << name;
    }
    EXPECT_FALSE(fs::exists(players + "Walker.cfg.new"));
}

INSTANTIATE_TEST_SUITE_P(AfterStep, FinalSaveKilled, testing::Range(0, 11));

}  // namespace
