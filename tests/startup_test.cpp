// Start-up and shutdown of the whole program on the headless backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>

#include "engine/headless.h"
#include "harness/headless_game.h"

namespace fs = std::filesystem;
using harness::HeadlessGame;
using harness::read_file;

namespace {

const std::string default_options = "192\r\n192\r\n1\r\n1\r\n\r\n";

// A data folder of our own, with the given extra lines at the end of the main text table
// (later entries win).
std::string make_data_folder(const harness::TempDir& dir, const std::string& extra_strings) {
    std::string program = harness::mirror_data_folder(dir, {"text/strings.cfg"});
    std::string shipped = std::string(QUILLMOOR_BUILD_DIR) + "/data/text/strings.cfg";
    harness::write_file(program + "data/text/strings.cfg", read_file(shipped) + extra_strings);
    return program;
}

std::vector<std::string> listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.push_back(entry.path().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(Startup, FirstRunCreatesTheFoldersTheOptionsAndTheLog) {
    HeadlessGame game;
    ASSERT_EQ(game.run_frames(2), 0);
    const std::string user = game.user_folder();
    EXPECT_TRUE(fs::is_directory(game.app_data_dir() + "Corvalune Games"));
    EXPECT_TRUE(fs::is_directory(user + "Config"));
    EXPECT_TRUE(fs::is_directory(user + "Players"));
    EXPECT_EQ(read_file(user + "Config/options.cfg"), default_options);
    EXPECT_NE(read_file(user + "log.txt"), "");
    EXPECT_EQ(engine::headless::frames_run(), 2);
}

TEST(Startup, SecondRunCreatesNothingAndKeepsTheOptions) {
    HeadlessGame game;
    ASSERT_EQ(game.run_frames(1), 0);
    const std::string options = game.user_folder() + "Config/options.cfg";
    const std::string players_choice = "128\r\n64\r\n-1\r\n0\r\nMira\r\n";
    harness::write_file(options, players_choice);
    auto before = listing(game.app_data_dir());
    ASSERT_EQ(game.run_frames(1), 0);
    EXPECT_EQ(read_file(options), players_choice);
    EXPECT_EQ(listing(game.app_data_dir()), before);
}

// Whatever has the log's name is replaced by the new log, as a save replaces its file: the
// file a link points to is never written, and a pipe is never waited on.
static void expect_log_replaces(const std::function<void(const std::string& log)>& put_in_place) {
    HeadlessGame game;
    fs::create_directories(game.user_folder());
    const std::string log = game.user_folder() + "log.txt";
    put_in_place(log);
    ASSERT_EQ(game.run_frames(2), 0);
    EXPECT_FALSE(fs::is_symlink(log));
    ASSERT_TRUE(fs::is_regular_file(log));
    EXPECT_NE(read_file(log).find("Data: "), std::string::npos) << read_file(log);
}

TEST(Startup, TheLogReplacesALinkAndLeavesTheFileItPointsTo) {
    harness::TempDir elsewhere;
    const std::string notes = elsewhere.path() + "notes.txt";
    harness::write_file(notes, "the player's own notes");
    expect_log_replaces([&](const std::string& log) { fs::create_symlink(notes, log); });
    EXPECT_EQ(read_file(notes), "the player's own notes");
}

TEST(Startup, TheLogReplacesAPipe) {
    expect_log_replaces([](const std::string& log) { ASSERT_EQ(mkfifo(log.c_str(), 0600), 0); });
}

TEST(Startup, TheFolderIsQuillmoorWhateverTheTitleSays) {
    harness::TempDir program;
    HeadlessGame game;
    game.options().program_dir = make_data_folder(program, "title \"Das Moorbuch\"\r\n");
    ASSERT_EQ(game.run_frames(1), 0);
    EXPECT_TRUE(fs::exists(game.user_folder() + "Config/options.cfg"));
    EXPECT_EQ(engine::headless::caption(), "Das Moorbuch");
}

TEST(Startup, AnInactiveWindowSaysPausedInTheCaption) {
    harness::TempDir program;
    HeadlessGame game;
    game.options().program_dir = make_data_folder(program, "paused \"(resting)\"\r\n");
    int code = game.run([](long frame) {
        engine::headless::set_window_active(frame < 2);
        return frame < 4;
    });
    ASSERT_EQ(code, 0);
    EXPECT_EQ(engine::headless::caption(), "Quillmoor (resting)");
    EXPECT_EQ(engine::headless::pixel(512, 384) & 0xFFFFFF, 0u) << "the dim is black";
}

struct MissingData {
    const char* what;
    std::function<void(const std::string& program)> prepare;
    const char* path_in_message;
    friend void PrintTo(const MissingData& data, std::ostream* out) { *out << data.what; }
};

class StartupFailure : public testing::TestWithParam<MissingData> {};

TEST_P(StartupFailure, StopsWithOneClearMessageNamingThePath) {
    harness::TempDir program;
    GetParam().prepare(program.path());
    HeadlessGame game;
    game.options().program_dir = program.path();
    testing::internal::CaptureStderr();
    int code = game.run_frames(1);
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(message.find(program.path() + GetParam().path_in_message), std::string::npos)
        << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_EQ(engine::headless::frames_run(), 0) << "the screen never opened";
}

INSTANTIATE_TEST_SUITE_P(
    Startup, StartupFailure,
    testing::Values(MissingData{"no data folder", [](const std::string&) {}, "data/"},
                    MissingData{"no main text table",
                                [](const std::string& program) {
                                    fs::create_directories(program + "data/text");
                                },
                                "data/text/strings.cfg"}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(Startup, AnUnwritablePerUserFolderStopsBeforeTheScreenOpens) {
    HeadlessGame game;
    // A file where the company folder should be: works even for root, who may write anywhere.
    harness::write_file(game.app_data_dir() + "Corvalune Games", "in the way");
    testing::internal::CaptureStderr();
    int code = game.run_frames(1);
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(message.find(game.user_folder()), std::string::npos) << message;
    EXPECT_EQ(engine::headless::frames_run(), 0);
}

// The real windowed program, not the headless backend: a required file that is only read at
// the loading stage, after the window, the sound and the menu music have started, ends the
// program with its message and exit status 1 through the normal shutdown.
TEST(Startup, ALoadingStageFailureInTheWindowedGameExitsWithOne) {
    harness::TempDir program_dir;
    harness::TempDir user_dir;
    const std::string program = harness::mirror_data_folder(program_dir, {"text/list.cfg"});
    fs::copy_file(std::string(QUILLMOOR_BUILD_DIR) + "/quillmoor", program + "quillmoor");
    // A window of 1024 x 768, as the options ask; the logos give way to clicks, and none
    // come, so the loading stage is reached after the logos' own time.
    fs::create_directories(user_dir.path() + "Corvalune Games/Quillmoor/Config");
    harness::write_file(user_dir.path() + "Corvalune Games/Quillmoor/Config/options.cfg",
                        "192\r\n192\r\n-1\r\n1\r\n\r\n");
    // OpenAL Soft's wave writer stands in for a sound card, so the music streams on its
    // thread as it does for a player.
    harness::write_file(
        user_dir.path() + "alsoft.conf",
        "[general]\ndrivers = wave\n[wave]\nfile = " + user_dir.path() + "sound.wav\n");
    // A display of its own: on the suite's shared one another test's window can take the
    // focus, and an inactive game stops its clock, so the logos would never end.
    const std::string command = "cd / && XDG_DATA_HOME='" + user_dir.path() + "' ALSOFT_CONF='" +
                                user_dir.path() +
                                "alsoft.conf' xvfb-run -a -s '-screen 0 1280x1024x24' timeout "
                                "120 '" +
                                program + "quillmoor' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char chunk[4096];
    while (size_t got = std::fread(chunk, 1, sizeof chunk, pipe))
        output.append(chunk, got);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_NE(output.find("data/text/list.cfg"), std::string::npos) << output;
    EXPECT_EQ(output.find("terminate"), std::string::npos) << output;
}

// A file that only has the name of a folder the game needs is no such folder.
TEST(Startup, AFileNamedLikeAUserFolderStopsBeforeTheScreenOpens) {
    for (const char* folder : {"Players", "Config"}) {
        SCOPED_TRACE(folder);
        HeadlessGame game;
        fs::create_directories(game.user_folder());
        harness::write_file(game.user_folder() + folder, "in the way");
        testing::internal::CaptureStderr();
        const int code = game.run_frames(1);
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1);
        EXPECT_NE(message.find(game.user_folder() + folder), std::string::npos) << message;
        EXPECT_EQ(engine::headless::frames_run(), 0);
    }
}
