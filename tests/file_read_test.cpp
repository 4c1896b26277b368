#include "engine/file_read.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "harness/headless_game.h"

namespace {

using engine::FileKind;

// Each way a path can fail to be an ordinary file is refused at once, with its reason, and
// never waits on the thing in the file's place.
TEST(FileRead, OnlyRegularFilesWithinTheLimitOfTheirKindAreRead) {
    harness::TempDir dir;
    const std::string folder = dir.path();
    std::ofstream(folder + "plain.cfg", std::ios::binary) << "one\r\ntwo";
    std::filesystem::create_directory(folder + "folder.cfg");
    ASSERT_EQ(mkfifo((folder + "pipe.cfg").c_str(), 0600), 0);
    std::filesystem::create_symlink(folder + "pipe.cfg", folder + "link.cfg");
    // Sparse: a gigabyte on paper, nothing on the disk.
    std::ofstream(folder + "huge.cfg").close();
    ASSERT_EQ(truncate((folder + "huge.cfg").c_str(), std::int64_t{1} << 30), 0);
    const std::size_t limit = engine::file_size_limit(FileKind::user_file);
    std::ofstream(folder + "at_limit.cfg", std::ios::binary) << std::string(limit, 'x');
    std::ofstream(folder + "over_limit.cfg", std::ios::binary) << std::string(limit + 1, 'x');

    struct Case {
        const char* file;
        bool read;
        const char* reason;
    };
    const Case cases[] = {
        {"plain.cfg", true, ""},
        {"at_limit.cfg", true, ""},
        {"missing.cfg", false, "is missing"},
        {"folder.cfg", false, "is a folder"},
        {"pipe.cfg", false, "is not a regular file"},
        {"link.cfg", false, "is not a regular file"},
        {"huge.cfg", false, "over the limit"},
        {"over_limit.cfg", false, "over the limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string reason;
        const auto contents = engine::read_file(folder + c.file, FileKind::user_file, &reason);
        EXPECT_EQ(contents.has_value(), c.read);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        std::FILE* stream = engine::open_file(folder + c.file, FileKind::user_file);
        EXPECT_EQ(stream != nullptr, c.read);
        if (stream) std::fclose(stream);
    }
    EXPECT_EQ(engine::read_file(folder + "plain.cfg", FileKind::user_file), "one\r\ntwo");
    // A picture may be far larger than a profile.
    EXPECT_TRUE(engine::read_file(folder + "over_limit.cfg", FileKind::picture).has_value());
}

// The start of a file is judged before the file is read: the check sees only the head, and
// a file it refuses is not read further, whatever its size.
TEST(FileRead, AHeadCheckSeesTheStartOnlyAndItsRefusalStopsTheRead) {
    harness::TempDir dir;
    const std::string folder = dir.path();
    std::ofstream(folder + "long.cfg", std::ios::binary) << "head" << std::string(100000, 'x');
    std::ofstream(folder + "short.cfg", std::ios::binary) << "he";
    std::vector<std::string> heads;
    const engine::HeadCheck check = [&](std::string_view head) -> std::optional<std::string> {
        heads.emplace_back(head);
        if (head.starts_with("head")) return std::nullopt;
        return "does not start with \"head\"";
    };

    const auto whole = engine::read_file(folder + "long.cfg", FileKind::user_file, 4, check);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->size(), 100004u);
    std::string reason;
    EXPECT_FALSE(engine::read_file(folder + "short.cfg", FileKind::user_file, 4, check, &reason));
    EXPECT_EQ(reason, "does not start with \"head\"");
    EXPECT_FALSE(engine::read_file_quietly(folder + "missing.cfg", FileKind::user_file, 4, check));
    EXPECT_EQ(heads, (std::vector<std::string>{"head", "he"})) << "the check sees each head once";
}

}  // namespace
