/*
 * Checks the key and text table: how raw bytes become entries, how lookups choose among them, and
 * what happens at the capacity limit. Most tests fill a table from a string or by Add and then
 * compare its entries or lookups, while the disk tests go through a temporary folder. The last
 * group loads the tables from the build folder and checks them against the data checker's list and
 * the chapter order. Failed lookups leave a trace in a list of missing assets, which two tests
 * read as well.
 */
#include "resources/loc_file.h"

#include <gtest/gtest.h>

#include "checker_fixture.h"
#include "harness/headless_game.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "resources/missing_assets.h"

namespace {

using resources::TLocFile;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Flattens the table in file order, duplicates included, so one comparison covers count, order,
// keys and texts.
Entries entries_of(const TLocFile& table) {
    Entries entries;
    for (int i = 0; i < table.count(); ++i)
        entries.emplace_back(table.key(i), table.text(i));
    return entries;
}

// The contents are a std::string, not a C string, so a case can hold a NUL byte; that case passes
// its length of 8 explicitly.
struct ReadCase {
    const char* what;
    std::string file;
    Entries entries;
};

// What the reader makes of an entry begun at the end of the file: no key, and as its text
// the single end-of-file byte.
const std::pair<std::string, std::string> kEndEntry{"", "\x1a"};

// Line breaks are the subtle part: one break after a text belongs to that entry's line, while a
// further one begins a new entry that meets the end of the file. So "title \"Q\"\r\n\r\n" gives
// two entries and the same text with one CR LF gives one.
TEST(LocFileReading, FileSnippetsGiveTheseEntries) {
    const std::vector<ReadCase> cases = {
        {"empty file", "", {}},
        {"no line break at the end", "title \"Quillmoor\"", {{"title", "Quillmoor"}}},
        {"one CR LF at the end adds nothing", "title \"Q\"\r\n", {{"title", "Q"}}},
        {"one LF at the end adds nothing", "title \"Q\"\n", {{"title", "Q"}}},
        {"one CR at the end adds nothing", "title \"Q\"\r", {{"title", "Q"}}},
        {"a remark and its line break at the end add nothing", "t \"Q\" note\r\n", {{"t", "Q"}}},
        {"a blank line at the end adds the end entry",
         "title \"Q\"\r\n\r\n",
         {{"title", "Q"}, kEndEntry}},
        {"trailing blank lines add one end entry",
         "a \"x\"\r\n\r\n  \r\n",
         {{"a", "x"}, kEndEntry}},
        {"blank lines between entries", "a \"x\"\r\n\r\n\r\nb \"y\"", {{"a", "x"}, {"b", "y"}}},
        {"spaces vanish anywhere in a key", "  ti tle   \"t\"", {{"title", "t"}}},
        {"NUL vanishes from a key", std::string("k\0ey \"t\"", 8), {{"key", "t"}}},
        {"a tab stays in the key", "\tkey \"t\"", {{"\tkey", "t"}}},
        {"a quote-less line fronts the next key", "front\r\nkey \"t\"", {{"frontkey", "t"}}},
        {"text is verbatim, line breaks kept", "m \"  one\r\ntwo \"", {{"m", "  one\r\ntwo "}}},
        {"empty text", "a \"\"", {{"a", ""}}},
        {"UTF-8 bytes kept", "a \"caf\xc3\xa9\"", {{"a", "caf\xc3\xa9"}}},
        {"the rest of the line is a remark",
         "a \"x\" remark \"quoted\"\r\nb \"y\"",
         {{"a", "x"}, {"b", "y"}}},
        {"byte 26 ends the file",
         "a \"x\"\x1a"
         "b \"y\"\r\n",
         {{"a", "x"}}},
        {"byte 26 ends a text", "a \"x\x1ay\"", {{"a", "x"}}},
        {"byte 26 after a line break",
         "a \"x\"\r\n\x1a"
         "b \"y\"",
         {{"a", "x"}}},
        {"end of file inside a key", "a \"x\"\r\nhalf", {{"a", "x"}, {"half", "\x1a"}}},
        {"end of file inside a text", "a \"unfinished", {{"a", "unfinished"}}},
        {"end of file after an opening quote", "a \"", {{"a", "\x1a"}}},
    };
    for (const ReadCase& read_case : cases) {
        // Names the snippet in a failure, which the loop would otherwise not show.
        SCOPED_TRACE(read_case.what);
        TLocFile table;
        table.LoadFromText(read_case.file);
        EXPECT_EQ(entries_of(table), read_case.entries);
    }
}

class LocFileOnDisk : public testing::Test {
protected:
    // Must stay declared before folder_, which is initialised from it; members are built in the
    // order of declaration.
    harness::TempDir dir_;
    const std::string folder_ = dir_.path();

    std::string write(const std::string& name, const std::string& contents) {
        // Binary mode keeps CR LF as written on each platform. The stream is a temporary, closed
        // at the end of this statement, so the file is complete before its path is returned.
        std::ofstream(folder_ + name, std::ios::binary) << contents;
        return folder_ + name;
    }
};

TEST_F(LocFileOnDisk, FilesAppendAndTheSecondFileWins) {
    TLocFile table;
    ASSERT_TRUE(table.LoadFromFile(write("one.cfg", "greet \"hello\"\r\nonly \"first\"")));
    ASSERT_TRUE(table.LoadFromFile(write("two.cfg", "greet \"welcome\"")));
    // The repeated key is stored twice, not replaced: two entries from the first file and one from
    // the second make 3.
    EXPECT_EQ(table.count(), 3);
    EXPECT_EQ(table.Get("greet"), "welcome");
    EXPECT_EQ(table.Get("only"), "first");
}

TEST_F(LocFileOnDisk, UnreadablePathsReportFailureAndLeaveTheTable) {
    TLocFile table;
    // An entry added beforehand shows that a failed load neither clears the table nor adds to it.
    table.Add("kept", "yes");
    EXPECT_FALSE(table.LoadFromFile(folder_ + "missing.cfg"));
    EXPECT_FALSE(table.LoadFromFile(folder_));  // a folder opens on some systems but never reads
    EXPECT_EQ(entries_of(table), (Entries{{"kept", "yes"}}));
}

// The text "NULL" stands for a miss. Near misses in case, length and a trailing space show that
// keys must match exactly.
TEST(LocFileLookup, GetScansFromTheLastEntryAndMissesYieldNull) {
    TLocFile table;
    EXPECT_EQ(table.Get("title"), "NULL");
    table.Add("title", "old");
    table.Add("other", "x");
    table.Add("title", "new");
    EXPECT_EQ(table.Get("title"), "new");
    EXPECT_EQ(table.Get("Title"), "NULL");
    EXPECT_EQ(table.Get("titl"), "NULL");
    EXPECT_EQ(table.Get("title "), "NULL");
}

TEST(LocFileLookup, ContainsTextLooksAtTextsOnly) {
    TLocFile table;
    EXPECT_FALSE(table.ContainsText(""));
    // One name is placed as a text and the other as a key, so a search that looked at keys would
    // find the second one too.
    table.LoadFromText("a \"scene1_q_key\"\r\nscene1_q_lamp \"b\"");
    EXPECT_TRUE(table.ContainsText("scene1_q_key"));
    EXPECT_FALSE(table.ContainsText("scene1_q_lamp"));
    EXPECT_FALSE(table.ContainsText("scene1_q_ke"));
}

// The whole list is compared: the found key and the failed ContainsText must leave no mark, and
// the second miss of "gone" must not add another.
TEST(LocFileLookup, MissingKeysAreReportedOnceInFirstSeenOrder) {
    TLocFile table;
    table.Add("here", "x");
    table.Get("here");
    table.Get("gone");
    table.Get("lost");
    table.Get("gone");
    table.ContainsText("absent");
    using Missing = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(resources::missing_assets(), (Missing{{"text", "gone"}, {"text", "lost"}}));
}

TEST(LocFileCapacity, ExtraEntriesAreDropped) {
    std::string file;
    // The inclusive bound writes kCapacity + 1 entries, k0 up to k followed by kCapacity.
    for (int i = 0; i <= TLocFile::kCapacity; ++i) {
        file += "k" + std::to_string(i) + " \"t" + std::to_string(i) + "\"\r\n";
    }
    TLocFile table;
    table.LoadFromText(file);
    // Indices 0 to 2048 are in use, so entry(2049) is the first one out of range. Later entries
    // give way to earlier ones when the table is full.
    ASSERT_EQ(table.count(), 2049);
    EXPECT_EQ(table.key(2048), "k2048");
    EXPECT_EQ(table.Get("k2049"), "NULL");
    EXPECT_FALSE(table.Add("more", "x"));
    EXPECT_EQ(table.count(), 2049);
    EXPECT_THROW(table.entry(2049), std::out_of_range);
}

const std::string kTextFolder = std::string(QUILLMOOR_BUILD_DIR) + "/data/text/";

TEST(ShippedTables, StringsHoldEveryFixedKey) {
    TLocFile strings;
    ASSERT_TRUE(strings.LoadFromFile(kTextFolder + "strings.cfg"));
    // The keys the game looks up by name, as the data checker lists them.
    std::vector<std::string> keys;
    // Only lines starting with "key " matter here; substr(4) drops that prefix.
    for (const std::string& line : fixture::required_lines()) {
        if (line.starts_with("key ")) keys.push_back(line.substr(4));
    }
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(keys.empty()) << "the checker lists no keys";
    for (const std::string& key : keys)
        EXPECT_NE(strings.Get(key), "NULL") << key;
    EXPECT_EQ(strings.Get("title"), "Quillmoor");
    EXPECT_TRUE(resources::missing_assets().empty());
}

TEST(ShippedTables, ChapterListNamesEveryScene) {
    TLocFile list;
    ASSERT_TRUE(list.LoadFromFile(kTextFolder + "list.cfg"));
    // Stops here if the list is too short, as the loop reads the first twelve entries by index.
    ASSERT_GE(list.count(), 12);
    std::vector<int> scenes;
    // std::stoi reads the number at the start of each text and throws if there is none. The
    // position gives the chapter: the twelfth entry is chapter 12, which must lead to scene 10.
    for (int i = 0; i < 12; ++i)
        scenes.push_back(std::stoi(list.text(i)));
    EXPECT_EQ(scenes.back(), 10);  // the story ends in the tenth scene
    // After sorting, equality with 1 to 12 shows that each scene occurs exactly once; the order
    // itself has to be checked before this.
    std::sort(scenes.begin(), scenes.end());
    EXPECT_EQ(scenes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

// A file that opens but yields no entries fails too, through the count.
TEST(ShippedTables, OtherTablesLoad) {
    for (const char* name : {"inventory.cfg", "credits.cfg", "spark.cfg"}) {
        TLocFile table;
        EXPECT_TRUE(table.LoadFromFile(kTextFolder + name)) << name;
        EXPECT_GT(table.count(), 0) << name;
    }
}

}  // namespace
