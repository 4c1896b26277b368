// quillmoor-play: runs the real game on the headless backend from a script of inputs.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/main_program.h"
#include "core/random.h"
#include "engine/file_read.h"
#include "engine/headless.h"
#include "play_report.h"
#include "player/profile.h"
#include "script.h"
#include "walkthrough_run.h"

namespace {

// The defaults stand for options left out; only user_dir has to be given. shots_asked records that
// --shots was used, which shot_dir alone cannot tell from its default.
struct Arguments {
    std::string user_dir;
    std::string script_path;
    std::string shot_dir = "./";
    std::string report_path;
    int max_frames = 100000;
    int window_width = 1024;
    int window_height = 768;
    bool fast = false;
    long seed = -1;  // the clock's when negative
    std::string walkthrough_path;
    std::string sheet_path;
    bool shots_asked = false;
    double frame_ms = 1000.0 / 60.0;
    int chapter = 1;  // the walk starts from a profile that has reached it
};

void usage() {
    std::fprintf(
        stderr,
        "usage: quillmoor-play --user-dir DIR [--script FILE] [--shots DIR]\n"
        "                      [--report FILE] [--max-frames N] [--window WxH] [--fast]\n"
        "                      [--seed N]\n"
        "       quillmoor-play --user-dir DIR --walkthrough FILE [--chapter N] [--frame-ms MS]\n"
        "                      [--contact-sheet FILE.png] [--seed N] ...\n");
}

// Every option but --fast takes the next argument as its value, even one that starts with dashes,
// and a repeated option overrides the earlier one. False means that the usage text is due; args
// may then be partly filled.
bool parse_arguments(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--fast") {
            args.fast = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        std::string value = argv[++i];
        if (option == "--user-dir")
            args.user_dir = value;
        else if (option == "--script")
            args.script_path = value;
        else if (option == "--shots") {
            // The directory ends in a slash like the default: shots becomes shots/, while shots/
            // stays as it is.
            args.shot_dir = value + (value.back() == '/' ? "" : "/");
            args.shots_asked = true;
        } else if (option == "--report")
            args.report_path = value;
        else if (option == "--max-frames")
            args.max_frames = std::atoi(value.c_str());
        else if (option == "--seed")
            args.seed = std::atol(value.c_str());
        else if (option == "--walkthrough")
            args.walkthrough_path = value;
        else if (option == "--chapter")
            args.chapter = std::atoi(value.c_str());
        else if (option == "--contact-sheet")
            args.sheet_path = value;
        else if (option == "--frame-ms")
            args.frame_ms = std::atof(value.c_str());
        else if (option == "--window") {
            // Both numbers are needed: 1280x720 sets the two sizes, while 1280 alone converts one
            // and is refused.
            if (std::sscanf(value.c_str(), "%dx%d", &args.window_width, &args.window_height) != 2)
                return false;
        } else
            return false;
    }
    // The sheet crops the logical screen, which only a window of its size draws pixel for pixel.
    const bool sheet_fits =
        args.sheet_path.empty() ||
        (!args.walkthrough_path.empty() && args.window_width == 1024 && args.window_height == 768);
    // Checked after the loop, so the order of the options does not matter. Text that is no number
    // has become 0 by now, which fails the tests on frames, frame time and chapter.
    return !args.user_dir.empty() && args.max_frames > 0 && args.frame_ms > 0 && sheet_fits &&
           args.chapter >= 1 && args.chapter <= player::chapter_count;
}

// On failure `contents` keeps what it held.
bool read_file(const std::string& path, std::string& contents) {
    std::optional<std::string> bytes = engine::read_file(path, engine::FileKind::script);
    if (!bytes) return false;
    contents = std::move(*bytes);
    return true;
}

}  // namespace

// Returns 2 for bad arguments or an unreadable or malformed script, before the game starts;
// otherwise the result is that of the walk or of the game itself.
int main(int argc, char** argv) {
    Arguments args;
    if (!parse_arguments(argc, argv, args)) {
        usage();
        return 2;
    }
    // A walk takes over the whole run, so a --script given beside it is not read. The values are
    // passed by position and must keep the order that run_walkthrough expects.
    if (!args.walkthrough_path.empty()) {
        // A walk writes its pictures only when asked to.
        return play::run_walkthrough(
            {args.user_dir, args.walkthrough_path, args.shots_asked ? args.shot_dir : "",
             args.report_path, args.max_frames, args.window_width, args.window_height,
             args.frame_ms, args.fast, args.chapter, args.sheet_path, args.seed});
    }
    std::string source;
    // Without --script the source stays empty and is parsed all the same, so the run goes on with
    // whatever commands that yields.
    if (!args.script_path.empty() && !read_file(args.script_path, source)) {
        std::fprintf(stderr, "quillmoor-play: cannot read %s\n", args.script_path.c_str());
        return 2;
    }
    play::ParseResult script = play::parse_script(source);
    if (!script.error.empty()) {
        std::fprintf(stderr, "quillmoor-play: %s: %s\n", args.script_path.c_str(),
                     script.error.c_str());
        return 2;
    }
    // With an error code the calls do not throw, and a directory that cannot be made does not stop
    // the run here.
    std::error_code ignored;
    std::filesystem::create_directories(args.user_dir, ignored);
    std::filesystem::create_directories(args.shot_dir, ignored);
    // The frame callback below holds this driver by reference, and the report reads it after the
    // game has returned, so it must outlive both.
    play::Driver driver(script.commands, args.shot_dir);
    driver.set_fast(args.fast);
    engine::headless::Options options;
    options.app_data_dir = args.user_dir;
    options.window_width = args.window_width;
    options.window_height = args.window_height;
    options.on_frame = [&](long frame) {
        // The seed is set inside the game's run, on frame 0 and before the driver is first fed; a
        // negative one leaves the generator alone.
        if (frame == 0 && args.seed >= 0) core::seed_random(static_cast<unsigned>(args.seed));
        // With a limit of 100 the driver is fed frames 0 to 99; at frame 100 the test fails first
        // and the driver is not called.
        return frame < args.max_frames && driver.feed(frame);
    };
    // The options must be in place before main_program starts, since the run depends on their
    // callback and directories.
    engine::headless::enable(options);
    int exit_code = app::main_program();

    std::string report = play::report_json(exit_code, driver);
    if (args.report_path.empty()) {
        std::fputs(report.c_str(), stdout);
    } else {
        // The unnamed stream closes at the end of the statement, so the report is written out
        // before main returns.
        std::ofstream(args.report_path) << report;
    }
    return exit_code;
}
