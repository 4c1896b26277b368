// The profile file, the profile list and the removal of a profile, on a per-user folder of
// the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/screen_sequence.h"
#include "core/paths.h"
#include "core/safe_file.h"
#include "engine/app.h"
#include "harness/headless_game.h"
#include "menu_fixture.h"
#include "player/profile.h"
#include "player/profile_list.h"
#include "player/profile_name.h"

namespace fs = std::filesystem;
using menu_fixture::lines_of;
using menu_fixture::profile_text;

namespace {

// The first line is the chapter reached, the last the play time in seconds, and the eight between
// are flags for things already shown.
const std::vector<std::string> new_profile_lines = {"1", "0", "0", "0", "0",
                                                    "0", "0", "0", "0", "0"};

// Each test gets an empty user folder with Players in it and "Anna" as the active name. The other
// player variables are not reset here and can keep values from an earlier test in the same run, so
// a test sets those it relies on.
class ProfileFile : public testing::Test {
protected:
    void SetUp() override {
        core::user_folder = user_.path();
        fs::create_directory(players());
        player::profile_name = "Anna";
    }
    std::string players() const { return user_.path() + "Players/"; }
    std::string anna_file() const { return players() + "Anna.cfg"; }

    harness::TempDir user_;
};

TEST_F(ProfileFile, ANewProfileIsSavedAsOneAndNinesZeroesWithItsSaveFolder) {
    // Values a new profile does not have, so the check on the file fails if the reset leaves one
    // of them alone.
    player::reached_chapter = 6;
    player::play_time = 99;
    player::hint3_shown = true;
    player::reset_profile();
    ASSERT_TRUE(player::save_profile());
    EXPECT_EQ(lines_of(anna_file()), new_profile_lines);
    EXPECT_TRUE(fs::is_directory(players() + "Anna-data"));
}

// 59.6 is rounded to 60 on the way out, so 60 and not 59.6 comes back. The reset between saving
// and loading makes sure that the values checked were read from the file.
TEST_F(ProfileFile, PlayTimeIsSavedInWholeSecondsAndReadBack) {
    player::reset_profile();
    player::play_time = 59.6;
    player::drain_shown = true;
    player::hint6_shown = true;
    ASSERT_TRUE(player::save_profile());
    EXPECT_EQ(lines_of(anna_file()),
              (std::vector<std::string>{"1", "1", "0", "0", "0", "0", "0", "0", "1", "60"}));
    player::reset_profile();
    player::load_profile();
    EXPECT_DOUBLE_EQ(player::play_time, 60);
    EXPECT_TRUE(player::drain_shown);
    EXPECT_TRUE(player::hint6_shown);
    EXPECT_FALSE(player::hint5_shown);
}

struct LoadCase {
    const char* file;
    int chapter;
    double play_time;
    bool replaced;  // by a new profile's file
};

// 267 is 256 + 11, so chapter 11 is read. Text after a number is ignored and a lone \r ends a
// line, but a negative chapter, a fraction in a flag, a last line without a number or too few
// lines make the whole file damaged.
TEST_F(ProfileFile, ReadsTheLowByteOfEachLineAndReplacesADamagedFile) {
    const std::vector<LoadCase> cases = {
        {"7\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n12\r\n", 7, 12, false},
        {"267\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n12\r\n", 11, 12, false},
        {"5 chapters\n0\n0\n0\n0\n0\n0\n0\n0\n7.5 seconds\n", 5, 7.5, false},
        {"4\r0\r0\r0\r0\r0\r0\r0\r0\r30", 4, 30, false},
        {"x\r\n", 1, 0, true},
        {"3\r\n0\r\n0\r\n", 1, 0, true},
        {"-2\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n12\r\n", 1, 0, true},
        {"3\r\n0\r\n0\r\n0\r\n1.5\r\n0\r\n0\r\n0\r\n0\r\n12\r\n", 1, 0, true},
        {"3\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\nlong\r\n", 1, 0, true},
        {"", 1, 0, true},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.file));
        harness::write_file(anna_file(), c.file);
        // No case expects 1000 or 9, so a load that leaves either variable untouched is noticed.
        player::play_time = 1000;
        player::reached_chapter = 9;
        player::load_profile();
        EXPECT_EQ(player::reached_chapter, c.chapter);
        EXPECT_DOUBLE_EQ(player::play_time, c.play_time);
        if (c.replaced) {
            EXPECT_EQ(lines_of(anna_file()), new_profile_lines);
        } else {
            // A file that can be read must stay as it was, byte for byte, even with odd line ends
            // or trailing text.
            EXPECT_EQ(harness::read_file(anna_file()), c.file);
        }
    }
}

// Unlike a damaged file, a missing one neither clears the play time and the flags nor causes a new
// file to be written.
TEST_F(ProfileFile, AMissingFileOnlyTakesTheChapterBackToOne) {
    player::reached_chapter = 7;
    player::play_time = 42;
    player::hzoom_shown = true;
    player::load_profile();
    EXPECT_EQ(player::reached_chapter, 1);
    EXPECT_DOUBLE_EQ(player::play_time, 42);
    EXPECT_TRUE(player::hzoom_shown);
    EXPECT_FALSE(fs::exists(anna_file()));
}

TEST_F(ProfileFile, AWriteKilledBeforeItsRenameLeavesTheOldFileReadable) {
    const std::string log = user_.path() + "log.txt";
    engine::set_log_file(log);
    engine::set_logging(true);
    player::reset_profile();
    player::reached_chapter = 5;
    ASSERT_TRUE(player::save_profile());
    for (int attempt = 0; attempt < 2; ++attempt) {
        player::reached_chapter = 7;
        // Armed again for each attempt, so both saves fail after the good one with chapter 5.
        core::break_next_write_before_rename();
        EXPECT_FALSE(player::save_profile());
    }
    player::load_profile();
    EXPECT_EQ(player::reached_chapter, 5);
    // Whatever the broken writes leave in the folder must not turn up as a profile.
    EXPECT_EQ(player::list_profiles(), std::vector<std::string>{"Anna"});
    const std::string logged = harness::read_file(log);
    const std::string message = "The player's profile could not be saved";
    ASSERT_NE(logged.find(message), std::string::npos) << logged;
    // The first and the last match are at the same place only if the message occurs once, although
    // two saves failed.
    EXPECT_EQ(logged.find(message), logged.rfind(message)) << "logged once";
}

TEST_F(ProfileFile, ANameOfOverTwoHundredCharactersIsSavedAndListed) {
    // With ".cfg" the file name has 249 characters, close to the 255 bytes that common file
    // systems allow, so a temporary name has room for only six more.
    const std::string name(245, 'a');
    player::profile_name = name;
    player::reset_profile();
    player::reached_chapter = 4;
    ASSERT_TRUE(player::save_profile());
    EXPECT_EQ(lines_of(player::profile_file_path(name)).at(0), "4");
    EXPECT_TRUE(fs::is_directory(player::profile_save_folder(name)));
    EXPECT_EQ(player::list_profiles(), std::vector<std::string>{name});
}

TEST_F(ProfileFile, TheListHoldsOnlyPlainNamesOfExactProfileFiles) {
    // Only the first two qualify. The others have a space, a dot within the name, an upper-case
    // extension, text after the extension or another extension. Bob is written before Anna, yet
    // Anna is expected first.
    for (const char* file : {"Bob.cfg", "Anna.cfg", "two words.cfg", "x.y.cfg", "Cara.CFG",
                             "Dan.cfg.tmp123", "notes.txt"}) {
        harness::write_file(players() + file, profile_text(1));
    }
    EXPECT_EQ(player::list_profiles(), (std::vector<std::string>{"Anna", "Bob"}));
}

TEST_F(ProfileFile, DeletingKeepsEverythingALinkInTheSaveFolderPointsTo) {
    harness::TempDir outside;
    harness::write_file(outside.path() + "keep.txt", "mine");
    fs::create_directories(players() + "Anna-data/sub/deeper");
    harness::write_file(players() + "Anna.cfg", profile_text(3));
    harness::write_file(players() + "Anna-data/scene1.cfg", "level");
    harness::write_file(players() + "Anna-data/sub/deeper/list.cfg", "list");
    fs::create_directory_symlink(outside.path(), players() + "Anna-data/outside");
    fs::create_directory_symlink(outside.path(), players() + "Anna-data/sub/outside");
    fs::create_symlink(outside.path() + "keep.txt", players() + "Anna-data/sub/keep.txt");
    // The save folder of another profile is itself a link out.
    harness::write_file(players() + "Bob.cfg", profile_text(1));
    fs::create_directory_symlink(outside.path(), players() + "Bob-data");

    player::delete_profile("Anna");
    player::delete_profile("Bob");

    // symlink_status looks at the link itself. A plain exists would follow it and say false for a
    // link whose target is gone, hiding a link left behind.
    EXPECT_FALSE(fs::exists(fs::symlink_status(players() + "Anna-data")));
    EXPECT_FALSE(fs::exists(players() + "Anna.cfg"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(players() + "Bob-data")));
    EXPECT_FALSE(fs::exists(players() + "Bob.cfg"));
    // The file could be reached through the folder links at two depths, through the link to the
    // file itself and through Bob's save folder. Deleting must remove those links without
    // following them.
    EXPECT_EQ(harness::read_file(outside.path() + "keep.txt"), "mine");
}

TEST_F(ProfileFile, NamesThatAreNotPlainNeverBuildAPath) {
    harness::write_file(user_.path() + "x.cfg", "junk");
    fs::create_directory(user_.path() + "x-data");
    // Seen from Players, "../x" would lead to the x.cfg and x-data just made in the user folder,
    // so a path built from it would hit them.
    player::delete_profile("../x");
    EXPECT_TRUE(fs::exists(user_.path() + "x.cfg"));
    EXPECT_TRUE(fs::exists(user_.path() + "x-data"));

    player::profile_name = "../x";
    player::reached_chapter = 4;
    player::load_profile();
    EXPECT_EQ(player::reached_chapter, 1) << "no profile";
    EXPECT_FALSE(player::save_profile());
    EXPECT_EQ(harness::read_file(user_.path() + "x.cfg"), "junk");
}

TEST(PlayTime, ShowsHoursMinutesAndSecondsWithTwoDigitsEach) {
    EXPECT_EQ(player::format_play_time(3725), "01:02:05");
    EXPECT_EQ(player::format_play_time(0), "00:00:00");
    // Rounding comes before the split into fields: 59.6 becomes 60 seconds, which carries into the
    // minutes. Hours have no upper limit, so 360000 / 3600 shows as 100.
    EXPECT_EQ(player::format_play_time(59.6), "00:01:00");
    EXPECT_EQ(player::format_play_time(360000), "100:00:00");
}

}  // namespace
