// The program's command line and where it finds its data folder.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "app/data_lookup.h"
#include "core/paths.h"
#include "core/required_data.h"
#include "engine/headless.h"
#include "engine/screen.h"
#include "harness/headless_game.h"

namespace fs = std::filesystem;
using harness::read_file;
using harness::TempDir;

namespace {

// The two option texts differ in their third line alone: 1 starts the game in full screen and -1
// in a window, as the cases below expect when no screen option is given.
const std::string full_screen_options = "192\r\n192\r\n1\r\n1\r\n\r\n";
const std::string window_options = "192\r\n192\r\n-1\r\n1\r\n\r\n";
// The closing slash matters, since this string is compared whole with core::data_folder and is
// also looked for in the log.
const std::string build_data = std::string(QUILLMOOR_BUILD_DIR) + "/data/";

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// Runs the program's command line on the headless backend for at most one frame.
Outcome run(const std::vector<std::string>& arguments) {
    // The folder lives until run returns, so it is still there while the command line runs and
    // while the captured output is collected.
    TempDir app_data;
    engine::headless::Options options;
    options.app_data_dir = app_data.path();
    options.on_frame = [](long frame) { return frame < 1; };
    engine::headless::enable(options);
    // The program's own name takes the first place, as in a real argv, and the arguments under
    // test follow it.
    std::vector<std::string> words = {"quillmoor"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of words, so words must not grow or change once they
    // are taken. data() gives writable, null-terminated text, which is what a char* argv needs.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // Google Test allows one capture of each stream at a time, so both captures are ended again
    // below before the next run begins.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = app::run_command_line(static_cast<int>(argv.size()), argv.data());
    std::string out = testing::internal::GetCapturedStdout();
    return {code, out, testing::internal::GetCapturedStderr()};
}

std::string first_line(const std::string& text) {
    // Without a line break find returns npos and the whole text comes back; an empty text gives an
    // empty line.
    return text.substr(0, text.find('\n'));
}

struct Answer {
    std::vector<std::string> arguments;
    int code;
    std::string out_start;  // what standard output begins with
    std::string err_line;   // the first line on standard error
};

// A mistake beats a request for help that stands before it: "-h -x" ends with code 2 and names -x.
// An option that needs a folder is refused both when it is the last word and when nothing follows
// its equals sign.
TEST(CommandLine, HelpVersionAndMistakesAnswerWithoutStarting) {
    const std::string version = std::string("Quillmoor ") + QUILLMOOR_VERSION + "\n";
    const std::vector<Answer> answers = {
        {{"--help"}, 0, "Usage: quillmoor [OPTION]...\n", ""},
        {{"-h", "-w"}, 0, "Usage: quillmoor", ""},
        {{"--version"}, 0, version, ""},
        {{"-v"}, 0, version, ""},
        {{"--frob"}, 2, "", "quillmoor: unknown option --frob"},
        {{"-h", "-x"}, 2, "", "quillmoor: unknown option -x"},
        {{"chapter3"}, 2, "", "quillmoor: unexpected argument chapter3"},
        {{"--data-dir"}, 2, "", "quillmoor: option --data-dir needs a folder"},
        {{"-w", "--user-dir"}, 2, "", "quillmoor: option --user-dir needs a folder"},
        {{"--user-dir="}, 2, "", "quillmoor: option --user-dir needs a folder"},
        {{"--windowed=yes"}, 2, "", "quillmoor: option --windowed takes no value"},
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(testing::PrintToString(answer.arguments));
        // The count is read before the run and compared after it, so the check does not depend on
        // how many frames other tests have run in this process.
        const long frames_before = engine::headless::frames_run();
        Outcome outcome = run(answer.arguments);
        EXPECT_EQ(outcome.code, answer.code);
        // Only the beginning is compared, so the help text can grow without touching the table. An
        // empty out_start matches any output, which is why mistakes get their own check for empty
        // output below.
        EXPECT_EQ(outcome.out.substr(0, answer.out_start.size()), answer.out_start);
        // The answers with code 0 have an empty err_line, so for them this demands that standard
        // error does not begin with any text.
        EXPECT_EQ(first_line(outcome.err), answer.err_line);
        if (answer.code == 2) {
            EXPECT_NE(outcome.err.find("Usage: quillmoor"), std::string::npos) << outcome.err;
            EXPECT_EQ(outcome.out, "");
        }
        EXPECT_EQ(engine::headless::frames_run(), frames_before) << "the game did not start";
    }
}

struct Start {
    std::vector<std::string> arguments;  // "USER" and "DATA" stand for the case's folders
    std::string options_before;
    bool full_screen;
    bool data_given;  // the data folder is the one given, else the build's beside the program
};

// A screen option wins over the saved mode in both directions, yet the options file must come out
// byte for byte as it went in: with -w on a full-screen file the game runs in a window and the
// file still says 1.
TEST(CommandLine, StartsWithTheChosenFoldersAndScreenModeForThisRunOnly) {
    const std::vector<Start> starts = {
        {{"--user-dir", "USER"}, full_screen_options, true, false},
        {{"--user-dir", "USER"}, window_options, false, false},
        {{"-w", "--user-dir", "USER"}, full_screen_options, false, false},
        {{"--fullscreen", "--user-dir=USER"}, window_options, true, false},
        {{"--user-dir", "USER", "--data-dir", "DATA", "--windowed"},
         full_screen_options,
         false,
         true},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(testing::PrintToString(start.arguments));
        TempDir user;
        TempDir program;
        // The mirrored folder exists in every case, but only the last one passes it on. The others
        // must settle on the build's data even so.
        const std::string data = harness::mirror_data_folder(program) + "data/";
        std::vector<std::string> arguments = start.arguments;
        for (std::string& argument : arguments) {
            // USER is searched for inside the word because it also occurs in "--user-dir=USER";
            // the 4 is its length. The folder put in its place has no closing slash, so that form
            // of path is covered too.
            if (auto at = argument.find("USER"); at != std::string::npos)
                argument.replace(at, 4, user.path() + "players");
            if (argument == "DATA") argument = data;
        }
        // This is where the game looks for its options below the folder given. The file has to be
        // there before the run, or there would be no saved mode to override.
        const std::string options = user.path() + "players/Corvalune Games/Quillmoor/Config/";
        fs::create_directories(options);
        harness::write_file(options + "options.cfg", start.options_before);

        Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.code, 0) << outcome.err;
        EXPECT_EQ(engine::full_screen(), start.full_screen);
        // Checked after the run has ended, so a write on leaving the game would show as well.
        EXPECT_EQ(read_file(options + "options.cfg"), start.options_before);
        EXPECT_EQ(core::data_folder, start.data_given ? data : build_data);
        EXPECT_NE(read_file(options + "../log.txt"), "") << "the log is in the folder given";
    }
}

TEST(CommandLine, VerboseAlsoWritesTheLogToStandardError) {
    TempDir user;
    // The same user folder serves both runs, so --verbose is the one difference between their
    // arguments.
    Outcome quiet = run({"--user-dir", user.path()});
    Outcome verbose = run({"--verbose", "--user-dir", user.path()});
    EXPECT_EQ(quiet.err, "");
    EXPECT_NE(verbose.err.find("Data: " + build_data), std::string::npos) << verbose.err;
    EXPECT_NE(verbose.err.find("Screen: "), std::string::npos) << verbose.err;
}

// A data folder with every file the game needs before its first frame, less one.
std::string make_data(const std::string& folder, const std::string& left_out = "") {
    for (const char* file : {"text/strings.cfg", "text/inventory.cfg", "text/credits.cfg",
                             "text/list.cfg", "text/spark.cfg", "fonts/font1.zfi",
                             "fonts/font2.zfi", "fonts/font3.zfi", "fonts/font4.zfi"}) {
        // Leaving a file out does not delete it from an earlier call. The tests use this the other
        // way round: a second call without left_out completes the folder.
        if (file == left_out) continue;
        fs::create_directories(fs::path(folder + file).parent_path());
        // One letter is enough for every file, since the lookup tests for the presence and kind of
        // a file and not for what it says.
        harness::write_file(folder + file, "x");
    }
    return folder;
}

// The places are filled from the last choice to the first, so each new complete folder has to take
// over from the one found before. A folder with a single file missing is passed over, even when it
// was asked for by name.
TEST(DataLookup, TheFirstPlaceHoldingEveryFileWins) {
    TempDir root;
    const std::string program = root.path() + "usr/bin/";
    const std::string chosen = root.path() + "chosen/";
    const std::string beside = program + "data/";
    // The installed place is found from the program's folder: one level up from usr/bin/, then
    // share/quillmoor/data/.
    const std::string installed = root.path() + "usr/share/quillmoor/data/";
    fs::create_directories(program);
    EXPECT_EQ(app::data_folder_places(chosen, program),
              (std::vector<std::string>{chosen, beside, installed}));

    make_data(installed);
    // An empty first argument stands for no chosen folder.
    EXPECT_EQ(app::find_data_folder("", program), installed);
    make_data(beside, "fonts/font4.zfi");
    EXPECT_EQ(app::find_data_folder("", program), installed) << "a folder lacking a file";
    make_data(beside);
    EXPECT_EQ(app::find_data_folder("", program), beside);
    make_data(chosen, "text/strings.cfg");
    EXPECT_EQ(app::find_data_folder(chosen, program), beside);
    make_data(chosen);
    EXPECT_EQ(app::find_data_folder(chosen, program), chosen);
}

TEST(DataLookup, FailingNamesEveryPlaceTried) {
    TempDir root;
    const std::string program = root.path() + "bin/";
    make_data(program + "data/", "text/spark.cfg");
    try {
        app::find_data_folder(root.path() + "nowhere", program);
        // Reached only if the lookup returns instead of throwing; without it the test would pass
        // with nothing checked.
        FAIL() << "no place holds the data";
    } catch (const core::RequiredDataError& error) {
        const std::string message = error.what();
        // A place that does not exist is named as a folder, while one that exists but is
        // incomplete is named by the file it lacks. The chosen folder is given without a closing
        // slash and reported with one.
        for (const std::string& place :
             {root.path() + "nowhere/ (missing)", program + "data/text/spark.cfg (missing)",
              root.path() + "share/quillmoor/data/ (missing)"}) {
            EXPECT_NE(message.find(place), std::string::npos) << message;
        }
        EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
    }
}

TEST(DataLookup, SaysWhatStandsWhereARequiredFileOrFolderBelongs) {
    TempDir root;
    const std::string program = root.path() + "bin/";
    const std::string chosen = root.path() + "chosen";
    harness::write_file(chosen, "a file where the folder belongs");
    make_data(program + "data/", "text/spark.cfg");
    // The file was left out above so that its name is free for the pipe. Opening a pipe to read
    // waits for a writer, so the lookup has to judge it by its kind. The assertion stops the test
    // if no pipe could be made, as the message would then say "missing".
    ASSERT_EQ(mkfifo((program + "data/text/spark.cfg").c_str(), 0600), 0);
    const std::string installed =
        make_data(root.path() + "share/quillmoor/data/", "fonts/font1.zfi");
    // create_directory makes just the last part of the path; fonts/ is already there thanks to the
    // three other fonts.
    fs::create_directory(installed + "fonts/font1.zfi");
    try {
        app::find_data_folder(chosen, program);
        FAIL() << "no place holds the data";
    } catch (const core::RequiredDataError& error) {
        const std::string message = error.what();
        for (const std::string& place :
             {chosen + "/ (not a folder)", program + "data/text/spark.cfg (not a regular file)",
              installed + "fonts/font1.zfi (a folder, not a file)"}) {
            EXPECT_NE(message.find(place), std::string::npos) << message;
        }
    }
}

}  // namespace
