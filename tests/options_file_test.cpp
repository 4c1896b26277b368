/*
 * Checks how the screen mode is read from the options file and when that file is replaced by the
 * default. The fixture gives each of its tests a temporary user folder with a Config folder
 * inside, and compares the file byte for byte after the call. The mode itself lands in the global
 * player::windowed, which the table test sets before each read so that an unchanged value can be
 * told from a written one.
 */
#include "player/options_file.h"

#include <gtest/gtest.h>

#include "harness/headless_game.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/line_reader.h"
#include "core/safe_file.h"

namespace {

namespace fs = std::filesystem;

const std::string kDefaultFile = "192\r\n192\r\n1\r\n1\r\n\r\n";

class OptionsFile : public testing::Test {
protected:
    // write_default_options does not create this folder itself, as the test that removes it shows.
    void SetUp() override { fs::create_directory(user_folder_ + "Config"); }

    std::string options_file() const { return user_folder_ + "Config/options.cfg"; }
    void write_options(const std::string& contents) const {
        // Binary mode keeps the line ends exactly as the test spells them.
        std::ofstream(options_file(), std::ios::binary) << contents;
    }
    std::optional<std::string> read_options() const {
        return core::read_whole_file(options_file());
    }

    // Declared before user_folder_, whose initialiser reads its path.
    harness::TempDir dir_;
    const std::string user_folder_ = dir_.path();
};

TEST_F(OptionsFile, DefaultFileBytes) {
    ASSERT_TRUE(player::write_default_options(user_folder_));
    EXPECT_EQ(read_options(), kDefaultFile);
}

TEST_F(OptionsFile, DefaultFileFailsWithoutItsFolder) {
    fs::remove(user_folder_ + "Config");
    EXPECT_FALSE(player::write_default_options(user_folder_));
}

// `replaced` means the read failed and the default was written over the file.
struct ScreenCase {
    std::string file;
    int windowed_before;
    int windowed_after;
    bool replaced;
};

TEST_F(OptionsFile, ThirdLineChoosesTheScreenMode) {
    // A third line of 1 gives windowed 0 and -1 gives 1, while 2 leaves the value alone. Text
    // after a space is tolerated, but "1x", an empty line or a number too large for an int is
    // damage. A damaged file leaves windowed as it was: 1 stays 1 although the default's own third
    // line would give 0.
    const std::vector<ScreenCase> cases = {
        {"100\r\n50\r\n1\r\n0\r\nAnna\r\n", 1, 0, false},
        {"100\r\n50\r\n-1\r\n0\r\nAnna\r\n", 0, 1, false},
        {"100\n50\n-1\n0\nAnna\n", 0, 1, false},
        {"100\r50\r-1\r0\rAnna\r", 0, 1, false},
        {"100\r\n50\r\n  -1 remark\r\n", 0, 1, false},
        {"100\r\n50\r\n-1", 0, 1, false},
        {"100\r\n50\r\n0\r\n0\r\n\r\n", 0, 0, false},
        {"100\r\n50\r\n2\r\n0\r\n\r\n", 1, 1, false},
        {"100\r\n50\r\nyes\r\n0\r\n\r\n", 1, 1, true},
        {"100\r\n50\r\n1x\r\n0\r\n\r\n", 1, 1, true},
        {"100\r\n50\r\n\r\n0\r\n\r\n", 0, 0, true},
        {"100\r\n50\r\n99999999999\r\n", 1, 1, true},
        {"100\r\n50\r\n", 1, 1, true},
        {"", 1, 1, true},
    };
    for (const ScreenCase& screen_case : cases) {
        SCOPED_TRACE(testing::PrintToString(screen_case.file));
        write_options(screen_case.file);
        player::windowed = screen_case.windowed_before;
        EXPECT_EQ(player::read_screen_option(user_folder_), !screen_case.replaced);
        EXPECT_EQ(player::windowed, screen_case.windowed_after);
        EXPECT_EQ(read_options(), screen_case.replaced ? kDefaultFile : screen_case.file);
    }
}

TEST_F(OptionsFile, MissingFileIsReplacedByTheDefault) {
    EXPECT_EQ(player::windowed, 0);
    EXPECT_FALSE(player::read_screen_option(user_folder_));
    EXPECT_EQ(player::windowed, 0);
    EXPECT_EQ(read_options(), kDefaultFile);
    // The second read succeeds because it finds the default that the first one wrote.
    EXPECT_TRUE(player::read_screen_option(user_folder_));
    EXPECT_EQ(player::windowed, 0);
}

TEST(LineReader, SplitsAtEveryKindOfLineEnd) {
    // "\r\n" counts as one line end, so only the doubled one yields an empty line; the last line
    // needs no end.
    core::LineReader reader("a\r\nb\nc\rd\r\n\r\ne");
    std::vector<std::string> lines;
    while (std::optional<std::string_view> line = reader.next_line())
        lines.emplace_back(*line);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
}

}  // namespace
