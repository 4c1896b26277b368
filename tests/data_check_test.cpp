// The data checker on small data folders: a clean one passes, and each one with a single
// fault fails with exactly one problem, on the file and line of that fault.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "checker_fixture.h"
#include "harness/headless_game.h"
#include "ogg_fixture.h"
#include "png_fixture.h"

namespace {

namespace fs = std::filesystem;

const std::string& kChecker = fixture::checker_path();

using fixture::CheckRun;
using fixture::run_checker;

void put(const std::string& folder, const std::string& path, const std::string& contents) {
    // The parent folders are made first, because writing a file does not create them.
    fs::create_directories(fs::path(folder + path).parent_path());
    harness::write_file(folder + path, contents);
}

void put_picture(const std::string& folder, const std::string& path, int width, int height,
                 const std::vector<std::uint32_t>& argb) {
    fs::create_directories(fs::path(folder + path).parent_path());
    // A failed ASSERT leaves this helper but not the test that called it; the test is still marked
    // as failed.
    ASSERT_TRUE(fixture::write_png(folder + path, width, height, argb)) << path;
}

void put_picture(const std::string& folder, const std::string& path) {
    // Sixteen pixels fill the 4 x 4 picture with one opaque colour.
    put_picture(folder, path, 4, 4, std::vector<std::uint32_t>(16, 0xFF806040));
}

void put_sound(const std::string& folder, const std::string& path) {
    fs::create_directories(fs::path(folder + path).parent_path());
    ASSERT_TRUE(fixture::write_tone_ogg(folder + path)) << path;
}

// A font of one glyph on a 4 x 4 page, the size of put_picture's pictures.
const char* const kSmallFont = "zfi 1\nline_height 20\npage 4 4\nglyph 65 0 0 2 3 0 1 3\n";

// The files, pictures and keys the game asks for, each a small working one; the keys are
// those of the folder's chapters and scenes, too.
void write_required(const std::string& folder, std::string& strings, std::string& inventory) {
    for (const std::string& line : fixture::required_lines(folder)) {
        // A line is a kind, a space and a name, so everything after the first space is the name.
        const std::string name = line.substr(line.find(' ') + 1);
        // The fonts are tested for first because "file fonts/..." also begins with "file " and
        // would otherwise be written as a sound.
        if (line.starts_with("file fonts/")) {
            put(folder, name, kSmallFont);
        } else if (line.starts_with("file ")) {
            put_sound(folder, name);
        } else if (line.starts_with("picture ")) {
            // Pictures already in the folder are kept, so those a test's folder was given on
            // purpose are not overwritten.
            if (!fs::exists(folder + "images/" + name + ".png"))
                put_picture(folder, "images/" + name + ".png");
        } else if (line.starts_with("key ") && name != "title" && name != "hint") {
            strings += name + " \"" + name + "\"\n";
        } else if (line.starts_with("item ")) {
            inventory += name + " \"" + name + "\"\n";
        }
    }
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
    // The first name finds its file A_Very_Long_Picture_Name.png only if capitals are ignored and
    // the ending "_too", beyond the file name's 24 characters, is dropped.
    return "a_very_long_picture_name_too\n10\n20\n" + second_picture +
           "\n30\n40\nh_obs_box\n0\n0\n";
}

// A small data folder with one scene, written the way the game reads it: table files
// ending in a line break, credits repeating their style keys, picture names in other
// capitals and longer than the library keeps.
void write_clean_data(const std::string& folder) {
    put_picture(folder, "images/gbutton.png");
    put(folder, "text/credits.cfg", "hl \"Makers\"\nline \"One\"\nhl \"Sources\"\nline \"Two\"\n");
    put(folder, "text/list.cfg", chapter_list("5"));
    put(folder, "text/spark.cfg", "spark \"scene1_q_key\"\nspark \"scene1_q_box\"\n");
    for (const char* name : {"bg", "q_key", "q_box", "h_obs_box", "A_Very_Long_Picture_Name"})
        put_picture(folder, "images/scene1/" + std::string(name) + ".png");
    // One pixel with a red byte of 1 is the whole trail.
    std::vector<std::uint32_t> trail(16, 0x00000000);
    // Pixel 5 is the second of the second row. Its alpha is 0, so the trail has to be read from
    // the red byte and not from what would be visible.
    trail[5] = 0x00010000;
    put_picture(folder, "images/scene1/trail.png", 4, 4, trail);
    put(folder, "levels/scene1.cfg", level_file("2"));
    // The capitals of Q_KEY differ from the file q_key.png, which still has to count as its
    // picture.
    put(folder, "levels/q_box.cfg", closeup_list("Q_KEY"));
    // These two lines come first and end in CR LF, the second with a remark after its closing
    // quote. The cases that count lines rely on both.
    std::string strings = "title \"Quillmoor\"\r\nhint \"Hint\" a remark\r\n";
    std::string inventory;
    // This comes after the chapter list and the level files, because the keys asked for depend on
    // them. The two tables are written last, once all their entries have been collected.
    write_required(folder, strings, inventory);
    put(folder, "text/strings.cfg", strings);
    put(folder, "text/inventory.cfg", inventory);
}

TEST(DataCheck, PassesACleanDataFolderAndCountsWhatItRead) {
    ASSERT_TRUE(fs::exists(kChecker)) << "build quillmoor-check first";
    harness::TempDir data;
    write_clean_data(data.path());
    CheckRun run = run_checker(data.path());
    EXPECT_EQ(run.exit_code, 0) << run.output;
    // With an empty list write_required would add nothing, and a clean result would say little
    // about the files the game needs.
    ASSERT_FALSE(fixture::required_lines().empty());
    // The five tables are credits, list, spark, strings and inventory; the two level files are the
    // scene and the close-up of q_box.
    EXPECT_NE(run.output.find("0 problems in 5 text tables, 2 level files, "), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(", 4 glyph tables"), std::string::npos) << run.output;
}

struct BrokenData {
    const char* name;
    // Called on a clean folder whose path ends in a slash, and meant to add a single fault: a
    // second one would break the count of one problem.
    std::function<void(const std::string& folder)> spoil;
    const char* where;  // "path:line:" of the one problem
};

std::string truncated_picture(const std::string& folder) {
    const std::string path = folder + "images/scene1/bg.png";
    // The PNG signature and header chunk take 33 bytes, so the size can still be read and the
    // fault shows only in decoding.
    return harness::read_file(path).substr(0, 50);  // the header and part of the pixels
}

// A sound long enough that a quarter of it holds sound, cut at 10 kB, or garbled from the
// end of its first quarter on.
void put_damaged_sound(const std::string& folder, const std::string& path, bool garbled) {
    ASSERT_TRUE(fixture::write_tone_ogg(folder + path, {.seconds = 30}));
    const std::string whole = harness::read_file(folder + path);
    // A quarter of more than 40960 bytes is more than 10240, so either way of damaging the file
    // leaves at least 10240 bytes as they were.
    ASSERT_GT(whole.size(), 40960u);
    // The cut version ends here. The garbled one is filled up again to its full length by the
    // loop, which the cut version never enters.
    std::string damaged = whole.substr(0, garbled ? whole.size() / 4 : 10240);
    for (std::uint32_t x = 777; garbled && damaged.size() < whole.size();) {
        // A fixed start value makes the garbage the same on every run. The unsigned arithmetic
        // wraps at 32 bits, and the top byte is taken because the low bits of such a generator
        // repeat after short periods.
        x = x * 1103515245u + 12345u;
        damaged += static_cast<char>(x >> 24);
    }
    put(folder, path, damaged);
}

const std::vector<BrokenData> broken_data = {
    {"KeyDefinedTwice",
     [](const std::string& f) {
         const std::string strings = harness::read_file(f + "text/strings.cfg");
         const size_t third_line = strings.find("remark\r\n") + 8;
         put(f, "text/strings.cfg",
             strings.substr(0, third_line) + "\ntitle \"C\"\n" + strings.substr(third_line));
     },
     "text/strings.cfg:4:"},
    {"TextWithoutClosingQuote",
     [](const std::string& f) {
         put(f, "text/inventory.cfg",
             harness::read_file(f + "text/inventory.cfg") + "lamp \"Lamp\n");
     },
     "text/inventory.cfg:3:"},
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
     "text/strings.cfg:0: no key \"scene1_q_key\"; the game shows it as the comment of \"q_key\""},
    {"InventoryItemWithoutAPicture",
     [](const std::string& f) {
         put(f, "text/inventory.cfg",
             harness::read_file(f + "text/inventory.cfg") + "scene1_q_lamp \"Lamp\"\n");
     },
     "text/inventory.cfg:3:"},
    {"SparkleOfNoQuestObject",
     [](const std::string& f) {
         // BG is the scene's search object and not one of its quest objects, so a sparkle on it is
         // refused although the name exists.
         put(f, "text/spark.cfg", "spark \"scene1_q_key\"\nspark \"scene1_BG\"\n");
     },
     "text/spark.cfg:2:"},
    {"TrailWithoutARedByte",
     [](const std::string& f) {
         // The first pixel is opaque with full green and blue but a red byte of 0, so neither
         // alpha nor the other colours may pass for a trail.
         put_picture(f, "images/scene1/trail.png", 2, 1, {0xFF00FFFF, 0x00000000});
     },
     "images/scene1/trail.png:0:"},
    {"PictureThatDoesNotDecode",
     [](const std::string& f) { put(f, "images/scene1/bg.png", truncated_picture(f)); },
     "images/scene1/bg.png:0:"},
    {"PictureWiderThanTheLoaderTakes",
     [](const std::string& f) {
         // A single row keeps the picture small while its width of 4097 goes over the limit.
         put_picture(f, "images/gbutton.png", 4097, 1, std::vector<std::uint32_t>(4097, 0));
     },
     "images/gbutton.png:0:"},
    {"SoundThatDoesNotDecode",
     [](const std::string& f) { put(f, "sounds/click.ogg", "OggS but nothing else"); },
     "sounds/click.ogg:0:"},
    {"SoundCutShort", [](const std::string& f) { put_damaged_sound(f, "sounds/click.ogg", false); },
     "sounds/click.ogg:0: is damaged after"},
    {"MusicGarbledAfterAQuarter",
     [](const std::string& f) { put_damaged_sound(f, "music/bgm.ogg", true); },
     "music/bgm.ogg:0: is damaged after"},
    {"GlyphTableOverTheGamesLimit",
     [](const std::string& f) { fs::resize_file(f + "fonts/font4.zfi", std::uintmax_t{1} << 30); },
     "fonts/font4.zfi:0: 1073741824 bytes, over"},
    {"TextTableOverTheGamesLimit",
     [](const std::string& f) {
         // Growing the file spares writing a gigabyte from the test. 1 << 30 is the 1073741824
         // that the expected message quotes.
         fs::resize_file(f + "text/credits.cfg", std::uintmax_t{1} << 30);
     },
     "text/credits.cfg:0: is 1073741824 bytes, over the limit"},
    {"GlyphOffItsPage",
     [](const std::string& f) {
         // The glyph begins at 3 and is 2 wide, so it ends at 5 on a page 4 wide.
         put(f, "fonts/font2.zfi", "zfi 1\nline_height 20\npage 4 4\nglyph 65 3 0 2 3 0 1 3\n");
     },
     "fonts/font2.zfi:4:"},
    {"GlyphPageLargerThanItsPicture",
     [](const std::string& f) {
         put(f, "fonts/font3.zfi", "zfi 1\nline_height 20\npage 8 4\nglyph 65 5 0 2 3 0 1 3\n");
     },
     "fonts/font3.zfi:0:"},
    {"FontWithoutItsPicture", [](const std::string& f) { fs::remove(f + "images/font1.png"); },
     "images/:0: no picture \"font1\""},
    {"RequiredKeyMissing",
     [](const std::string& f) {
         std::string strings = harness::read_file(f + "text/strings.cfg");
         // The space and quote after the name make the search hit the key and not the text, which
         // repeats the same word. The renamed entry stays in the table and does not count as a
         // problem itself.
         strings.replace(strings.find("quit_conf \""), 9, "quit_cnf");
         put(f, "text/strings.cfg", strings);
     },
     "text/strings.cfg:0: no key \"quit_conf\""},
    {"RequiredSoundEmpty", [](const std::string& f) { put(f, "sounds/page.ogg", ""); },
     "sounds/page.ogg:0:"},
    {"RequiredSoundAFolder",
     [](const std::string& f) {
         // The file has to go first, as a folder cannot be made under a name already in use.
         fs::remove(f + "music/bgm.ogg");
         fs::create_directory(f + "music/bgm.ogg");
     },
     "music/bgm.ogg:0: a folder"},
    {"RequiredPictureAFolder",
     [](const std::string& f) {
         fs::remove(f + "images/gedit.png");
         fs::create_directory(f + "images/gedit.png");
     },
     "images/:0: no picture \"gedit\""},
    {"PipeInPlaceOfASound",
     [](const std::string& f) {
         // A pipe without a writer would keep a reader waiting, so the checker has to report it
         // without opening it to read.
         fs::remove(f + "sounds/info.ogg");
         mkfifo((f + "sounds/info.ogg").c_str(), 0600);
     },
     "sounds/info.ogg:0:"},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BrokenData& broken, std::ostream* out) {
    *out << broken.name;
}

class DataCheckFault : public testing::TestWithParam<BrokenData> {};

TEST_P(DataCheckFault, FailsWithOneProblemOnItsFileAndLine) {
    ASSERT_TRUE(fs::exists(kChecker)) << "build quillmoor-check first";
    // Every case gets its own fresh folder, so no fault is carried over into the next.
    harness::TempDir data;
    write_clean_data(data.path());
    GetParam().spoil(data.path());
    CheckRun run = run_checker(data.path());
    EXPECT_EQ(run.exit_code, 1) << run.output;
    // The folder's path is part of the text looked for, so the checker has to name the file in
    // full.
    EXPECT_NE(run.output.find(data.path() + GetParam().where), std::string::npos) << run.output;
    // The colon before the number and the singular word keep a count such as 11 from matching.
    EXPECT_NE(run.output.find(": 1 problem in"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Broken, DataCheckFault, testing::ValuesIn(broken_data),
                         [](const testing::TestParamInfo<BrokenData>& info) {
                             // Google Test accepts letters, digits and underscores in these names
                             // and needs them to be unique, which binds the name of any new case.
                             return std::string(info.param.name);
                         });

}  // namespace
