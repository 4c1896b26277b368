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
    const std::string folder_ = dir_.path();

    std::string path(const std::string& name) const { return folder_ + name; }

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
    ASSERT_TRUE(core::write_file_atomically(path("a.cfg"), std::string("ne\0w", 4)));
    EXPECT_EQ(core::read_whole_file(path("a.cfg")), std::string("ne\0w", 4));
    EXPECT_EQ(names_in_folder(), std::set<std::string>{"a.cfg"});
}

TEST_F(SafeFile, FailureLeavesTheOldFileAndNoTemporary) {
    ASSERT_TRUE(core::write_file_atomically(path("a.cfg"), "old"));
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
    ASSERT_EQ(chmod(folder_.c_str(), 0500), 0);
    EXPECT_FALSE(core::write_file_atomically(path("a.cfg"), "new"));
    EXPECT_EQ(core::read_whole_file(path("a.cfg")), "old");
    EXPECT_EQ(names_in_folder(), std::set<std::string>{"a.cfg"});
}

TEST_F(SafeFile, ReadingAMissingFileOrAFolderGivesNothing) {
    EXPECT_EQ(core::read_whole_file(path("missing.cfg")), std::nullopt);
    EXPECT_EQ(core::read_whole_file(folder_), std::nullopt);
}

}  // namespace
