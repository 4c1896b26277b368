// The data checker on small data folders: a clean one passes, and each one with a single
// fault fails with exactly one problem, on the file and line of that fault.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "harness/headless_game.h"
#include "ogg_fixture.h"
#include "png_fixture.h"

namespace {

namespace fs = std::filesystem;

const std::string kChecker = std::string(QUILLMOOR_BUILD_DIR) + "/quillmoor-check";

struct CheckRun {
    int exit_code = -1;
    std::string output;
};

CheckRun run_checker(const std::string& folder) {
    const std::string command = "'" + kChecker + "' '" + folder + "' 2>&1";
    CheckRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char chunk[4096];
    while (size_t got = std::fread(chunk, 1, sizeof chunk, pipe))
        run.output.append(chunk, got);
    const int status = pclose(pipe);
    if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
    return run;
}

void put(const std::string& folder, const std::string& path, const std::string& contents) {
    fs::create_directories(fs::path(folder + path).parent_path());
    harness::write_file(folder + path, contents);
}

void put_picture(const std::string& folder, const std::string& path, int width, int height,
                 const std::vector<std::uint32_t>& argb) {
    fs::create_directories(fs::path(folder + path).parent_path());
    ASSERT_TRUE(fixture::write_png(folder + path, width, height, argb)) << path;
}

void put_picture(const std::string& folder, const std::string& path) {
    put_picture(folder, path, 4, 4, std::vector<std::uint32_t>(16, 0xFF806040));
}

void put_sound(const std::string& folder, const std::string& path) {
    fs::create_directories(fs::path(folder + path).parent_path());
    ASSERT_TRUE(fixture::write_tone_ogg(folder + path)) << path;
}

std::string chapter_list(const std::string& fifth_scene) {
    std::string list;
    for (int chapter = 1; chapter <= 12; ++chapter) {
        const std::string scene = chapter == 5 ? fifth_scene : std::to_string(chapter);
        list += "chapter" + std::to_string(chapter) + " \"" + scene + "\"\n";
    }
    return list;
}

// Lines 1-5 the search object, 6 the quest count, 7-14 the two quest objects.
std::string level_file(const std::string& quest_count) {
    return "1\r\nBG\r\n512\r\n384\r\nitem\r\n" + quest_count +
           "\r\nq_key\r\n100.5\r\n200\r\nitem\r\nq_box\r\n300\r\n400\r\nstar\r\n";
}

// Entries on lines 1-3, 4-6 and 7-9; the last is the background.
std::string closeup_list(const std::string& second_picture) {
    return "a_very_long_picture_name_too\n10\n20\n" + second_picture +
           "\n30\n40\nh_obs_box\n0\n0\n";
}

// A small data folder with one scene, written the way the game reads it: table files
// ending in a line break (the reader then adds an end-of-file entry), credits repeating
// their style keys, picture names in other capitals and longer than the library keeps.
void write_clean_data(const std::string& folder) {
    put(folder, "text/strings.cfg", "title \"Quillmoor\"\r\nhint \"Hint\" a remark\r\n");
    put(folder, "text/inventory.cfg", "scene1_q_key \"Key\"\n");
    put(folder, "text/credits.cfg", "hl \"Makers\"\nline \"One\"\nhl \"Sources\"\nline \"Two\"\n");
    put(folder, "text/list.cfg", chapter_list("5"));
    put(folder, "text/spark.cfg", "spark \"scene1_q_key\"\nspark \"scene1_q_box\"\n");
    put_picture(folder, "images/gbutton.png");
    for (const char* name : {"bg", "q_key", "q_box", "h_obs_box", "A_Very_Long_Picture_Name"})
        put_picture(folder, "images/scene1/" + std::string(name) + ".png");
    // One pixel with a red byte of 1 is the whole trail.
    std::vector<std::uint32_t> trail(16, 0x00000000);
    trail[5] = 0x00010000;
    put_picture(folder, "images/scene1/trail.png", 4, 4, trail);
    put(folder, "levels/scene1.cfg", level_file("2"));
    put(folder, "levels/q_box.cfg", closeup_list("Q_KEY"));
    put_sound(folder, "sounds/click.ogg");
    put_sound(folder, "music/music.ogg");
}

TEST(DataCheck, PassesACleanDataFolderAndCountsWhatItRead) {
    ASSERT_TRUE(fs::exists(kChecker)) << "build quillmoor-check first";
    harness::TempDir data;
    write_clean_data(data.path());
    CheckRun run = run_checker(data.path());
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(run.output.find("0 problems in 5 text tables, 2 level files, 7 pictures, 2 sounds"),
              std::string::npos)
        << run.output;
}

struct BrokenData {
    const char* name;
    std::function<void(const std::string& folder)> spoil;
    const char* where;  // "path:line:" of the one problem
};

std::string truncated_picture(const std::string& folder) {
    const std::string path = folder + "images/scene1/bg.png";
    return harness::read_file(path).substr(0, 50);  // the header and part of the pixels
}

const std::vector<BrokenData> broken_data = {
    {"KeyDefinedTwice",
     [](const std::string& f) {
         put(f, "text/strings.cfg", "title \"A\"\nhint \"B\"\n\ntitle \"C\"\n");
     },
     "text/strings.cfg:4:"},
    {"TextWithoutClosingQuote",
     [](const std::string& f) { put(f, "text/inventory.cfg", "\nscene1_q_key \"Key\n"); },
     "text/inventory.cfg:2:"},
    {"ChapterOfSceneThirteen",
     [](const std::string& f) { put(f, "text/list.cfg", chapter_list("13")); }, "text/list.cfg:5:"},
    {"ChapterPlayingASceneTwice",
     [](const std::string& f) { put(f, "text/list.cfg", chapter_list("4")); }, "text/list.cfg:5:"},
    {"QuestCountNotANumber",
     [](const std::string& f) { put(f, "levels/scene1.cfg", level_file("two")); },
     "levels/scene1.cfg:6:"},
    {"QuestCountBeyondTheBlocks",
     [](const std::string& f) { put(f, "levels/scene1.cfg", level_file("3")); },
     "levels/scene1.cfg:15:"},
    {"QuestCountBeyondTheTable",
     [](const std::string& f) {
         std::string blocks;
         for (int i = 0; i < 258; ++i)
             blocks += "q_key\r\n1\r\n2\r\ninv\r\n";
         put(f, "levels/scene1.cfg", level_file("260") + blocks);
     },
     "levels/scene1.cfg:6:"},
    {"CloseUpNamingAMissingPicture",
     [](const std::string& f) { put(f, "levels/q_box.cfg", closeup_list("q_lamp")); },
     "levels/q_box.cfg:4:"},
    {"CloseUpSpotWithoutItsList", [](const std::string& f) { fs::remove(f + "levels/q_box.cfg"); },
     "levels/scene1.cfg:14:"},
    {"CommentedObjectWithoutItsComment",
     [](const std::string& f) {
         std::string level = level_file("2");
         level.replace(level.find("item\r\nq_box"), 4, "static");
         put(f, "levels/scene1.cfg", level);
     },
     "levels/scene1.cfg:10:"},
    {"InventoryItemWithoutAPicture",
     [](const std::string& f) {
         put(f, "text/inventory.cfg", "scene1_q_key \"Key\"\nscene1_q_lamp \"Lamp\"\n");
     },
     "text/inventory.cfg:2:"},
    {"SparkleOfNoQuestObject",
     [](const std::string& f) {
         put(f, "text/spark.cfg", "spark \"scene1_q_key\"\nspark \"scene1_BG\"\n");
     },
     "text/spark.cfg:2:"},
    {"TrailWithoutARedByte",
     [](const std::string& f) {
         put_picture(f, "images/scene1/trail.png", 2, 1, {0xFF00FFFF, 0x00000000});
     },
     "images/scene1/trail.png:0:"},
    {"PictureThatDoesNotDecode",
     [](const std::string& f) { put(f, "images/scene1/bg.png", truncated_picture(f)); },
     "images/scene1/bg.png:0:"},
    {"PictureWiderThanTheLoaderTakes",
     [](const std::string& f) {
         put_picture(f, "images/gbutton.png", 4097, 1, std::vector<std::uint32_t>(4097, 0));
     },
     "images/gbutton.png:0:"},
    {"SoundThatDoesNotDecode",
     [](const std::string& f) { put(f, "sounds/click.ogg", "OggS but nothing else"); },
     "sounds/click.ogg:0:"},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BrokenData& broken, std::ostream* out) {
    *out << broken.name;
}

class DataCheckFault : public testing::TestWithParam<BrokenData> {};

TEST_P(DataCheckFault, FailsWithOneProblemOnItsFileAndLine) {
    ASSERT_TRUE(fs::exists(kChecker)) << "build quillmoor-check first";
    harness::TempDir data;
    write_clean_data(data.path());
    GetParam().spoil(data.path());
    CheckRun run = run_checker(data.path());
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find(data.path() + GetParam().where), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(": 1 problem in"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Broken, DataCheckFault, testing::ValuesIn(broken_data),
                         [](const testing::TestParamInfo<BrokenData>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
