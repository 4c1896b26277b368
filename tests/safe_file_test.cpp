/*
 * Saves and reads small files in a real temporary folder and checks what is left on disk
 * afterwards. Each test gets its own folder from the fixture, writes through the core functions
 * and compares what can be read back. Where a write could leave something behind, the folder's
 * whole listing is compared too, so a stray temporary file fails the test even when the contents
 * are right.
 */
#include "core/safe_file.h"

#include <gtest/gtest.h>

#include "harness/headless_game.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class SafeFile : public testing::Test {
protected:
    harness::TempDir dir_;
    // Initialised from dir_, so it must stay declared after it. The path ends with a slash, which
    // lets path() simply append a name.
    const std::string folder_ = dir_.path();

    std::string path(const std::string& name) const { return folder_ + name; }

    // Lists folders as well as files. A set makes the order in which the directory is walked
    // irrelevant.
    std::set<std::string> names_in_folder() const {
        std::set<std::string> names;
        for (const auto& item : fs::directory_iterator(folder_)) {
            names.insert(item.path().filename().string());
        }
        return names;
    }
};

TEST_F(SafeFile, WritesAndReplacesWholeContents) {
    ASSERT_TRUE(core::write_file_atomically(path("a.cfg"), "a much longer first version\r\n"));
    // The explicit length keeps the zero byte and the w after it. Being shorter than the first
    // version, this text would also show a leftover tail of the old one.
    ASSERT_TRUE(core::write_file_atomically(path("a.cfg"), std::string("ne\0w", 4)));
    EXPECT_EQ(core::read_whole_file(path("a.cfg")), std::string("ne\0w", 4));
    EXPECT_EQ(names_in_folder(), std::set<std::string>{"a.cfg"});
}

TEST_F(SafeFile, FailureLeavesTheOldFileAndNoTemporary) {
    ASSERT_TRUE(core::write_file_atomically(path("a.cfg"), "old"));
    // A folder under the target's name makes the write fail for root too, unlike the permission
    // test below.
    fs::create_directory(path("folder.cfg"));

    EXPECT_FALSE(core::write_file_atomically(path("folder.cfg"), "new"));
    EXPECT_TRUE(fs::is_directory(path("folder.cfg")));
    EXPECT_FALSE(core::write_file_atomically(path("no/such/folder/a.cfg"), "new"));
    EXPECT_EQ(names_in_folder(), (std::set<std::string>{"a.cfg", "folder.cfg"}));
    EXPECT_EQ(core::read_whole_file(path("a.cfg")), "old");
}

TEST_F(SafeFile, ReadOnlyFolderKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_TRUE(core::write_file_atomically(path("a.cfg"), "old"));
    // Mode 0500 still lets the owner list the folder and read from it, which the checks below
    // need, but not create entries in it.
    ASSERT_EQ(chmod(folder_.c_str(), 0500), 0);
    EXPECT_FALSE(core::write_file_atomically(path("a.cfg"), "new"));
    EXPECT_EQ(core::read_whole_file(path("a.cfg")), "old");
    EXPECT_EQ(names_in_folder(), std::set<std::string>{"a.cfg"});
}

TEST_F(SafeFile, ReadingAMissingFileOrAFolderGivesNothing) {
    EXPECT_EQ(core::read_whole_file(path("missing.cfg")), std::nullopt);
    EXPECT_EQ(core::read_whole_file(folder_), std::nullopt);
}

// However long a file's name, its temporary one stays within the 255 bytes a file system
// allows, and two long names that differ only at their ends keep apart.
TEST_F(SafeFile, LongNamesGetTemporaryNamesWithinTheLimit) {
    // 250 letters and the five of "1.cfg" make exactly 255 bytes, so even ".new" simply appended
    // would give 259.
    const std::string first = std::string(250, 'a') + "1.cfg";
    const std::string second = std::string(250, 'a') + "2.cfg";
    ASSERT_TRUE(core::write_file_atomically(path(first), "first"));
    ASSERT_TRUE(core::write_file_atomically(path(second), "second"));
    EXPECT_EQ(core::read_whole_file(path(first)), "first");
    EXPECT_EQ(core::read_whole_file(path(second)), "second");
    EXPECT_EQ(names_in_folder(), (std::set<std::string>{first, second}));

    for (const char* suffix : {".tmp4194304", ".new"}) {
        SCOPED_TRACE(suffix);
        const std::string one = core::path_with_suffix(path(first), suffix);
        const std::string other = core::path_with_suffix(path(second), suffix);
        EXPECT_NE(one, other);
        for (const std::string& made : {one, other}) {
            EXPECT_LE(fs::path(made).filename().string().size(), 255u) << made;
            EXPECT_TRUE(made.ends_with(suffix)) << made;
        }
    }
    // Shortening must not hide that a name is temporary, while a name with room to spare just gets
    // the suffix appended.
    EXPECT_TRUE(core::is_temporary_file_name(
        fs::path(core::path_with_suffix(path(first), ".tmp42")).filename().string()));
    EXPECT_EQ(core::path_with_suffix(path("a.cfg"), ".new"), path("a.cfg.new"));
}

}  // namespace
