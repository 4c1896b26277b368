// The player's own files as a hostile user or a broken disk leaves them: the game starts,
// says what it found in its log and goes on with a replaced file or a value in range.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gui/element_list.h"
#include "harness/headless_game.h"
#include "menu_fixture.h"
#include "player/options_file.h"
#include "player/profile.h"
#include "player/profile_name.h"
#include "resources/music.h"

namespace fs = std::filesystem;
using menu_fixture::lines_of;
using menu_fixture::MenuGame;

namespace {

// The lines of a profile nobody has played yet: the reached chapter comes first, the play time
// last.
const std::vector<std::string> new_profile = {"1", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
// In file order these are the two volumes, the two screen options and the profile name, which is
// empty when no profile exists.
const std::vector<std::string> default_options = {"192", "192", "1", "1", ""};

// Makes a complete ten-line profile with eight zeros between the two values, so the value under
// test is the one thing unusual about it. The play time is at index 9.
std::string profile_with(const std::string& chapter, const std::string& play_time) {
    return chapter + "\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n" + play_time + "\r\n";
}

// Read only once it is a regular file again: reading a pipe would wait for ever.
std::vector<std::string> regular_lines_of(const std::string& path) {
    if (!fs::is_regular_file(path)) return {"not a regular file"};
    return lines_of(path);
}

void make_fifo(const std::string& path) {
    // mkfifo fails when the path exists, so the ordinary file has to go first.
    fs::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
}

// With no profile at all the game names none; with one it would take that one.
void remove_profile(MenuGame& menus) {
    fs::remove(menus.players() + "Ada.cfg");
    fs::remove_all(menus.players() + "Ada-data");
}

void make_huge(const std::string& path) {
    harness::write_file(path, "");
    // truncate needs an existing file, hence the empty one written before. It then sets the length
    // to 2^30 bytes without the test having to write that much data.
    ASSERT_EQ(truncate(path.c_str(), std::int64_t{1} << 30), 0) << path;
}

// One kind of damage. prepare runs after the profile Ada has been made active and before the game
// starts; check runs while the menus are up, and logged is a piece of text the log must contain.
// PrintTo lets the test library show the description instead of the object's bytes.
struct HostileFile {
    const char* what;
    std::function<void(MenuGame&)> prepare;
    std::function<void(MenuGame&)> check;  // in the first menu frame
    const char* logged;
    friend void PrintTo(const HostileFile& file, std::ostream* out) { *out << file.what; }
};

// Out-of-range chapters go to the nearest end: 13 becomes 12. A chapter is first cut to its low
// byte, so 256 is logged as 0 and then raised to 1.
const HostileFile hostile_files[] = {
    {"a pipe as the profile", [](MenuGame& menus) { make_fifo(menus.players() + "Ada.cfg"); },
     [](MenuGame& menus) {
         EXPECT_EQ(player::profile_name, "Ada");
         EXPECT_EQ(regular_lines_of(menus.players() + "Ada.cfg"), new_profile);
     },
     "is not a regular file"},
    {"a pipe as the options",
     [](MenuGame& menus) {
         // With Ada's profile left in place, the game would pick that name and the replaced
         // options would not equal the defaults.
         remove_profile(menus);
         make_fifo(menus.options_file());
     },
     [](MenuGame& menus) {
         EXPECT_EQ(player::profile_name, "");
         EXPECT_EQ(regular_lines_of(menus.options_file()), default_options);
     },
     "is not a regular file"},
    {"a folder as the profile",
     [](MenuGame& menus) {
         fs::remove(menus.players() + "Ada.cfg");
         fs::create_directory(menus.players() + "Ada.cfg");
     },
     [](MenuGame&) { EXPECT_EQ(player::reached_chapter, 1); }, "is a folder"},
    {"a gigabyte profile", [](MenuGame& menus) { make_huge(menus.players() + "Ada.cfg"); },
     [](MenuGame& menus) { EXPECT_EQ(regular_lines_of(menus.players() + "Ada.cfg"), new_profile); },
     "over the limit"},
    {"gigabyte options",
     [](MenuGame& menus) {
         remove_profile(menus);
         make_huge(menus.options_file());
     },
     [](MenuGame& menus) { EXPECT_EQ(regular_lines_of(menus.options_file()), default_options); },
     "over the limit"},
    {"a chapter past the story's",
     [](MenuGame& menus) { menus.add_profile("Ada", profile_with("13", "60")); },
     [](MenuGame&) { EXPECT_EQ(player::reached_chapter, 12); },
     "chapter 13 is not one of the story's"},
    {"chapter 0 by its low byte",
     [](MenuGame& menus) { menus.add_profile("Ada", profile_with("256", "60")); },
     [](MenuGame&) { EXPECT_EQ(player::reached_chapter, 1); },
     "chapter 0 is not one of the story's"},
    {"a play time no whole number holds",
     [](MenuGame& menus) { menus.add_profile("Ada", profile_with("3", "1e20")); },
     [](MenuGame& menus) {
         EXPECT_EQ(player::reached_chapter, 3);
         EXPECT_EQ(player::play_time, player::longest_play_time);
         // Saves again to see how the clamped time is written. The expected 9007199254740992 is
         // 2^53, up to which a double holds every whole number, and it has to appear as plain
         // digits rather than with an exponent.
         ASSERT_TRUE(player::save_profile());
         EXPECT_EQ(regular_lines_of(menus.players() + "Ada.cfg").at(9), "9007199254740992");
     },
     "cannot be kept"},
    {"volumes past the bar's end",
     [](MenuGame& menus) { menus.write_options("9999\r\n-40\r\n1\r\n1\r\nAda\r\n"); },
     [](MenuGame&) {
         // The bars run from 0 to 256, so 9999 stops at the top and -40 at the bottom. The full
         // bar corresponds to a music volume of 100.
         EXPECT_EQ(gui::element_as<gui::ibar>("bar_1")->value, 256);
         EXPECT_EQ(gui::element_as<gui::ibar>("bar_2")->value, 0);
         EXPECT_EQ(resources::music.volume, 100);
         EXPECT_EQ(player::profile_name, "Ada");
     },
     "line 1 of options.cfg holds 9999"},
    {"screen options of other numbers",
     [](MenuGame& menus) { menus.write_options("192\r\n192\r\n7\r\n300\r\nAda\r\n"); },
     [](MenuGame&) {
         // The two options treat odd numbers differently: 7 leaves the window setting at 0, while
         // 300 is 256 + 44, and its nonzero low byte 44 counts as checked.
         EXPECT_EQ(player::windowed, 0) << "full screen, as it was";
         EXPECT_TRUE(gui::element_as<gui::icheck>("check_2")->checked) << "300's low byte";
     },
     "line 3 of options.cfg holds 7"},
    {"a profile name longer than the name line",
     [](MenuGame& menus) {
         // The overlong name is dropped whole, not shortened. Ada has to be gone for the empty
         // name to show, as the game would otherwise fall back on that profile.
         remove_profile(menus);
         menus.write_options("192\r\n192\r\n1\r\n1\r\n" + std::string(10000, 'a') + "\r\n");
     },
     [](MenuGame&) { EXPECT_EQ(player::profile_name, ""); }, "longer than a name can be"},
};

class HostileUserFile : public testing::TestWithParam<HostileFile> {};

// Each case must end normally, reach the menus and leave its message in the log; the state itself
// is judged by the case's own check.
TEST_P(HostileUserFile, TheGameRunsLogsItAndReplacesOrClampsIt) {
    MenuGame menus;
    menus.add_active_profile("Ada");
    GetParam().prepare(menus);
    bool checked = false;
    const int code = menus.play({{"wait 1", [&] {
                                      GetParam().check(menus);
                                      // The expectations in check count for nothing if the step
                                      // never runs, so the flag turns a run that ended before the
                                      // menus into a failure.
                                      checked = true;
                                  }}});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(checked) << "the menus were reached";
    // The log is read after play() has returned, while menus still keeps the temporary folder
    // alive.
    const std::string log = harness::read_file(menus.game.user_folder() + "log.txt");
    EXPECT_NE(log.find(GetParam().logged), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(PlayerFiles, HostileUserFile, testing::ValuesIn(hostile_files),
                         [](const auto& info) {
                             // Parameterized test names may hold ASCII letters, digits and
                             // underscores and must be unique, so "a pipe as the profile" becomes
                             // a_pipe_as_the_profile. Descriptions that differ in punctuation
                             // alone would collide.
                             std::string name = info.param.what;
                             for (char& c : name) {
                                 // isalnum is undefined for negative values, which a plain char
                                 // can have, hence the cast.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

TEST(PlayerFiles, WritesCutShortLeaveNoTemporaryFilesAfterTheNextStart) {
    MenuGame menus;
    menus.add_active_profile("Ada");
    // The leftovers carry the target's full name plus .tmp and a number. The last expectation
    // makes sure that clearing them does not take the real profile too.
    harness::write_file(menus.players() + "Ada.cfg.tmp4242", "half");
    harness::write_file(menus.options_file() + ".tmp17", "half");
    menus.play({{"wait 1", [] {}}});
    EXPECT_FALSE(fs::exists(menus.players() + "Ada.cfg.tmp4242"));
    EXPECT_FALSE(fs::exists(menus.options_file() + ".tmp17"));
    EXPECT_TRUE(fs::exists(menus.players() + "Ada.cfg"));
}

}  // namespace
