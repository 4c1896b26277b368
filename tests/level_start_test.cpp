// Starting a chapter: resumed from the save folder or fresh from the data folder, the start
// message, the restart, and a chapter left through the pause menu and resumed.
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include "app/game_state.h"
#include "core/click_penalty.h"
#include "core/frame_state.h"
#include "core/scene_still.h"
#include "engine/headless.h"
#include "frontend/main_menu.h"
#include "frontend/pause_menu.h"
#include "gui/element_list.h"
#include "harness/headless_game.h"
#include "level/level.h"
#include "level/level_start.h"
#include "level_fixture.h"
#include "resources/images.h"
#include "resources/music.h"

using level_fixture::FixtureGame;
using level_fixture::played_scene1;

namespace {

namespace fs = std::filesystem;

// A reference to the live level, not a copy: what a test writes here is what the level code works
// on afterwards.
level::tlevel& scene = level::level;

// The text holds the count of search objects, the count of quest objects, then name, x, y and
// state of the one quest object. Its x of 600 differs from the 512 expected from the data folder,
// so the position tells which file was read.
const char* const played_scene10 = "0\r\n1\r\nq_frame\r\n600\r\n400\r\nopen\r\n";

// Window and caption are checked together, because the right caption in a hidden window must not
// count as a message.
bool message_shows(const std::string& text) {
    return gui::element_named("wnd_mes").show && gui::element_named("text_mes").caption == text;
}

// Searches the whole record of sound calls, so it tells that a sound was started at some time, not
// that it still plays. Matching the end of the name leaves the folder in front of it out of the
// comparison.
bool played(engine::headless::SoundCall::Kind kind, const std::string& file, bool loop) {
    for (const engine::headless::SoundCall& call : engine::headless::sound_calls()) {
        if (call.kind == kind && call.loop == loop && call.name.ends_with(file)) return true;
    }
    return false;
}

// The fields up to saved_mode set up the save folder and the request; the rest are what the start
// must lead to.
struct StartCase {
    const char* name;
    int chapter;
    // Set against chapter, this separates the latest chapter from a replay: chapter 1 with 5
    // reached is expected to start fresh in spite of its saved files.
    int reached;
    bool level_file_saved;
    // Written to the scene's mode file in each case, even when no level file is saved.
    const char* saved_mode;
    // What the start gives.
    bool saved_positions;
    const char* mode;
    // Also the expected value of core::scene_frozen: the scene must stand still exactly when the
    // start message shows.
    bool start_message;
    // Whether the saved q_chest.cfg survives the start. In the table it does so in the two cases
    // that resume saved positions and is gone in the others.
    bool closeup_copy_kept;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelStart : public testing::TestWithParam<StartCase> {};

TEST_P(LevelStart, ResumesOrStartsFresh) {
    const StartCase& c = GetParam();
    // Chapter and scene numbers can differ: chapter 12 is played in scene10.
    const std::string scene_name = c.chapter == 12 ? "scene10" : "scene1";
    FixtureGame game;
    game.reached_chapter = c.reached;
    // The level file alone is optional. The mode, id and close-up files are written regardless, so
    // the case without a level file shows that these leftovers are not enough to resume.
    if (c.level_file_saved) {
        game.save_file(scene_name + ".cfg", c.chapter == 12 ? played_scene10 : played_scene1);
    }
    game.save_file(scene_name + "_st.cfg", std::string(c.saved_mode) + "\r\n");
    // The first id, 1, is the one expected on the first quest object after a resume; a fresh start
    // gives 0.
    game.save_file(scene_name + "_qid.cfg", "1\r\n2\r\n3\r\n4\r\n");
    game.save_file("q_chest.cfg", "ho_chest_bg\r\n0\r\n0\r\n");

    game.run([&](long frame) {
        if (frame == 0) frontend::start_chapter(c.chapter);
        // Returning true keeps the game running, so the start requested in frame 0 gets two frames
        // to take effect before the checks.
        if (frame < 2) return true;
        EXPECT_EQ(scene.scene_name, scene_name);
        EXPECT_EQ(scene.chapter, c.chapter);
        EXPECT_EQ(scene.mode, c.mode);
        // The saved and the data positions differ in both scenes, 600 against 512 and 555 against
        // 500, so x alone shows where the objects came from.
        const float saved_x = c.chapter == 12 ? 600 : 555;
        const float data_x = c.chapter == 12 ? 512 : 500;
        EXPECT_EQ(scene.quest_objs[0].x, c.saved_positions ? saved_x : data_x);
        EXPECT_EQ(scene.quest_objs[0].qid, c.saved_positions ? 1 : 0);
        EXPECT_EQ(message_shows("The start of " + scene_name), c.start_message);
        EXPECT_EQ(core::scene_frozen, c.start_message);
        EXPECT_EQ(fs::exists(game.save_folder() + "q_chest.cfg"), c.closeup_copy_kept);
        // An index of 0 or more means the object's image is loaded; a scene with right positions
        // but no images would fail here.
        EXPECT_GE(resources::images_main.IndexOf(scene.quest_objs[0].name), 0);
        EXPECT_TRUE(played(engine::headless::SoundCall::stream_play, "bgm.ogg", true));
        EXPECT_TRUE(played(engine::headless::SoundCall::stream_play, scene_name + ".ogg", true));
        return false;
    });
}

// The unknown mode "menu" is the odd row: it takes positions from the data folder like a fresh
// start, yet shows no start message. The scene10 row saves "trail" and still expects "quest". The
// lambda turns each name into the test's suffix, which must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelStart,
    testing::Values(
        StartCase{"NoSavedLevelFile", 1, 1, false, "ispy", false, "quest", true, false},
        StartCase{"LatestChapterInSearchMode", 1, 1, true, "ispy", true, "ispy", false, true},
        StartCase{"ReplayedEarlierChapter", 1, 5, true, "ispy", false, "quest", true, false},
        StartCase{"UnknownModeFallsBackToTheDataFolder", 1, 1, true, "menu", false, "quest", false,
                  false},
        StartCase{"Scene10AlwaysInQuestMode", 12, 12, true, "trail", true, "quest", false, true}),
    [](const testing::TestParamInfo<StartCase>& info) { return info.param.name; });

// Resumes a played chapter first, so that the restart has saved positions, a saved mode and
// changed scene state to get rid of.
TEST(LevelRestart, StartsFreshWithTheLoadedImagesAndResetsTheScene) {
    FixtureGame game;
    game.save_file("scene1.cfg", played_scene1);
    game.save_file("scene1_st.cfg", "trail\r\n");
    game.save_file("scene1_qid.cfg", "1\r\n2\r\n3\r\n4\r\n");
    game.run([&](long frame) {
        if (frame == 0) frontend::start_chapter(1);
        if (frame == 2) {
            // Proves that the saved game was resumed; otherwise the later check for "quest" would
            // show nothing about the restart.
            EXPECT_EQ(scene.mode, "trail");
            // Reloading the images would lose this one.
            fs::remove(game.data_folder() + "images/scene1/q_key.png");
            // From here on, values a fresh scene would not have are set, so each later check can
            // fail if the restart leaves its field alone.
            scene.skip_charge = 0.5f;
            scene.hint_ready = false;
            scene.trail_count = 3;
            scene.trail_points.resize(3);
            gui::element_as<gui::ibutton>("btn_hint")->disabled = true;
            core::miss_clicks = 2;
            core::click_lock = true;
            core::snapshot_alpha = 200;
            // With -1 the current chapter is restarted; the check for chapter 1 below depends on
            // that.
            level::start_level(-1);
        }
        if (frame < 4) return true;
        EXPECT_EQ(scene.chapter, 1);
        EXPECT_EQ(scene.mode, "quest");
        // The saved file has 555 here, so 500 shows that the restart read the data folder although
        // a saved level was there.
        EXPECT_EQ(scene.quest_objs[0].x, 500);
        EXPECT_TRUE(message_shows("The start of scene1"));
        // The image's file was deleted before the restart, so finding it means the images loaded
        // earlier were kept.
        EXPECT_GE(resources::images_main.IndexOf("q_key"), 0);
        EXPECT_EQ(scene.skip_charge, 0);
        EXPECT_TRUE(scene.hint_ready);
        EXPECT_TRUE(scene.puzzle_pending);
        EXPECT_EQ(scene.trail_count, 0);
        EXPECT_TRUE(scene.trail_points.empty());
        EXPECT_FALSE(gui::element_as<gui::ibutton>("btn_hint")->disabled);
        EXPECT_EQ(core::miss_clicks, 0);
        EXPECT_FALSE(core::click_lock);
        return false;
    });
}

// Chapter 3's scene has no level file in the fixture data: it starts empty instead of with
// the previous scene's objects, and leaving it puts nothing over the player's copy. A retry
// keeps the volume the pause menu's options set.
TEST(LevelWithoutFile, StartsEmptyIsNeverSavedAndARetryKeepsTheVolume) {
    FixtureGame game;
    game.reached_chapter = 3;
    game.run([&](long frame) {
        if (frame == 0) frontend::start_chapter(1);
        if (frame == 2) {
            // Makes sure chapter 1 brought objects in; without them the zero counts after the
            // change of scene would prove nothing.
            EXPECT_GT(scene.quest_count, 0);
            frontend::start_chapter(3);
        }
        if (frame < 4) return true;
        EXPECT_EQ(scene.scene_name, "scene3");
        EXPECT_EQ(scene.search_count, 0);
        EXPECT_EQ(scene.quest_count, 0);
        // Written after the scene has started, so the start cannot have read it and any change to
        // it must come from save_scene.
        harness::write_file(game.save_folder() + "scene3.cfg", "the player's copy");
        level::save_scene();
        EXPECT_EQ(harness::read_file(game.save_folder() + "scene3.cfg"), "the player's copy");
        EXPECT_FALSE(fs::exists(game.save_folder() + "scene3_st.cfg"));
        // The two volumes differ on purpose: a restart that put quit_volume back would give 90
        // instead of 40.
        resources::quit_volume = 90;
        resources::music.volume = 40;
        level::start_level(-1);
        EXPECT_EQ(resources::music.volume, 40);
        return false;
    });
}

// One way in which the data folder's level can be unreadable, with the words the log must use for
// it.
struct DataLevelFault {
    const char* name;
    // Called after the fixture's level file has been removed, with the path where it stood. A
    // plain function pointer is enough because the lambdas in the table capture nothing.
    void (*put_in_place)(const std::string& path);
    const char* logged;
};

void PrintTo(const DataLevelFault& c, std::ostream* out) {
    *out << c.name;
}

class DataLevelFile : public testing::TestWithParam<DataLevelFault> {};

TEST_P(DataLevelFile, ThatCannotBeReadIsLoggedForWhatItIs) {
    FixtureGame game;
    const std::string path = game.data_folder() + "levels/scene1.cfg";
    game.run([&](long frame) {
        if (frame == 0) {
            // The path must be free first: neither create_directory nor mkfifo replaces an
            // existing file.
            fs::remove(path);
            GetParam().put_in_place(path);
            frontend::start_chapter(1);
        }
        return frame < 2;
    });
    // Cuts the save folder's path before its last "Players/", which leaves the folder that holds
    // log.txt. A path such as base/Players/one/ becomes base/.
    const std::string user = game.save_folder().substr(0, game.save_folder().rfind("Players/"));
    const std::string log = harness::read_file(user + "log.txt");
    // Path, reason and consequence are matched as one piece, so a message with the wrong reason
    // fails; the whole log is printed then.
    EXPECT_NE(log.find("The level of scene1 cannot be read: " + path + " " + GetParam().logged +
                       "; the scene starts empty"),
              std::string::npos)
        << log;
}

// The damaged file announces 2 objects but ends after the first name. The pipe has no writer, and
// an ordinary blocking open for reading would wait for one, so that case also needs the loader to
// get past it without hanging.
INSTANTIATE_TEST_SUITE_P(
    Faults, DataLevelFile,
    testing::Values(
        DataLevelFault{"Missing", [](const std::string&) {}, "is missing"},
        DataLevelFault{"Damaged",
                       [](const std::string& path) { harness::write_file(path, "2\r\ns_cup\r\n"); },
                       "is damaged: a count or an object's block is cut short or not a number"},
        DataLevelFault{"AFolder", [](const std::string& path) { fs::create_directory(path); },
                       "is a folder, not a file"},
        DataLevelFault{"APipe", [](const std::string& path) { mkfifo(path.c_str(), 0600); },
                       "is not a regular file"}),
    [](const testing::TestParamInfo<DataLevelFault>& info) { return info.param.name; });

// Runs one session by frame number: start, confirm the message, change the scene, leave through
// the pause menu, start again and compare. The gaps between the frames give each request time to
// take effect.
TEST(LevelResume, AChapterLeftThroughThePauseMenuComesBackAsItWasLeft) {
    FixtureGame game;
    game.run([&](long frame) {
        switch (frame) {
            case 0:
                frontend::start_chapter(1);
                break;
            case 1:
                EXPECT_TRUE(message_shows("The start of scene1"));
                // Confirms the message as its button would; the scene must be unfrozen by the next
                // frame.
                gui::Handler::named("message_ok")();
                break;
            case 2:
                EXPECT_FALSE(core::scene_frozen);
                scene.quest_objs[0].state = "inv";
                scene.quest_objs[0].x = 200;
                scene.quest_objs[0].y = static_cast<float>(scene.inv_row_y);
                scene.quest_objs[1].state = "open";
                // The fraction is there to be lost: 123.4 is expected back as 123, since positions
                // return as whole numbers.
                scene.quest_objs[1].x = 123.4f;
                scene.quest_objs[1].qid = 7;
                scene.search_objs[0].state = "found";
                scene.mode = "ispy";
                break;
            case 3:
                frontend::open_pause();
                frontend::pause_to_diary();
                break;
            // Leaving takes several frames, so the chapter is started again only once the screen
            // state shows that the game has left play.
            case 10:
                EXPECT_EQ(core::screen_state, 7);
                frontend::start_chapter(1);
                break;
            case 12:
                EXPECT_EQ(scene.mode, "ispy");
                EXPECT_EQ(scene.quest_objs[0].state, "inv");
                EXPECT_EQ(scene.quest_objs[0].x, 200);
                EXPECT_EQ(scene.quest_objs[0].y, 702);
                EXPECT_EQ(scene.quest_objs[1].state, "open");
                EXPECT_EQ(scene.quest_objs[1].x, 123);
                EXPECT_EQ(scene.quest_objs[1].qid, 7);
                EXPECT_EQ(scene.search_objs[0].state, "found");
                // This object was not touched, so its state shows that the resume did not mark the
                // other search objects as found too.
                EXPECT_EQ(scene.search_objs[1].state, "item");
                EXPECT_FALSE(gui::element_named("wnd_mes").show);
                EXPECT_FALSE(core::scene_frozen);
                return false;
        }
        return true;
    });
}

struct ClosingCase {
    const char* name;
    bool in_play;
    friend void PrintTo(const ClosingCase& c, std::ostream* out) { *out << c.name; }
};

class ClosingTheWindow : public testing::TestWithParam<ClosingCase> {};

// The game ends while a chapter is played, or while the menus show: only play is saved.
TEST_P(ClosingTheWindow, SavesTheSceneOnlyDuringPlay) {
    const bool in_play = GetParam().in_play;
    FixtureGame game;
    game.run([&](long frame) {
        if (frame == 0 && in_play) frontend::start_chapter(1);
        // A change made during play, so that the saved file can be told from a copy of the data
        // folder's level.
        if (frame == 2 && in_play) scene.quest_objs[1].state = "open";
        return frame < 3;
    });
    const std::string saved = game.save_folder() + "scene1.cfg";
    // Covers both directions: the file must exist after play and must not after the menus. A
    // failure stops the test before a missing file is read.
    ASSERT_EQ(fs::exists(saved), in_play);
    if (in_play) {
        // Name, x, y and state stand on successive lines, so the match ties "open" to this object
        // and not to another one.
        EXPECT_NE(harness::read_file(saved).find("q_door\r\n700\r\n300\r\nopen"),
                  std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Exit, ClosingTheWindow,
                         testing::Values(ClosingCase{"in_play", true},
                                         ClosingCase{"in_the_menus", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
