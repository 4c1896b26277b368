/*
 * Plays one walkthrough from its file to its report. It parses the steps, writes a starting
 * profile, then runs the program headless with a walker fed from the frame callback, and
 * afterwards gathers the failures. Trouble before the program starts returns 2; later the
 * program's own non-zero code wins over the 1 for a failed walk.
 */
#include "walkthrough_run.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/main_program.h"
#include "contact_sheet.h"
#include "core/random.h"
#include "engine/headless.h"
#include "play_report.h"
#include "start_profile.h"
#include "walkthrough.h"

namespace play {

namespace {

// "sheet.png" -> "sheet-", for "sheet-search.png" and "sheet-q_ext.png"
std::string screen_prefix(const std::string& sheet_path) {
    std::filesystem::path path(sheet_path);
    // Only the file name changes, so "out/sheet.png" gives "out/sheet-" in the same folder.
    path.replace_filename(path.stem().string() + "-");
    return path.string();
}

}  // namespace

int run_walkthrough(const WalkRun& run) {
    std::ifstream file(run.walkthrough_path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "quillmoor-play: cannot read %s\n", run.walkthrough_path.c_str());
        return 2;
    }
    std::ostringstream source;
    source << file.rdbuf();
    WalkParse walk = parse_walkthrough(source.str());
    if (!walk.error.empty()) {
        std::fprintf(stderr, "quillmoor-play: %s: %s\n", run.walkthrough_path.c_str(),
                     walk.error.c_str());
        return 2;
    }
    std::error_code ignored;
    std::filesystem::create_directories(run.user_dir, ignored);
    const std::string app_data = run.user_dir.back() == '/' ? run.user_dir : run.user_dir + "/";
    // The name equals the default of Walker::Options::profile, which the walker below keeps.
    if (!write_start_profile(app_data, "Walker", run.chapter)) {
        std::fprintf(stderr, "quillmoor-play: cannot write the starting profile in %s\n",
                     run.user_dir.c_str());
        return 2;
    }
    if (!run.shot_dir.empty()) std::filesystem::create_directories(run.shot_dir, ignored);
    // The walker holds a pointer to this, so it must outlive the walk.
    ContactSheet sheet;
    if (!run.sheet_path.empty()) sheet.screen_prefix = screen_prefix(run.sheet_path);
    Walker walker(walk.steps, {.shot_folder = run.shot_dir,
                               .sheet = run.sheet_path.empty() ? nullptr : &sheet});
    engine::headless::Options options;
    options.app_data_dir = run.user_dir;
    options.window_width = run.window_width;
    options.window_height = run.window_height;
    options.frame_ms = run.frame_ms;
    const bool rasterise = !run.fast || !run.shot_dir.empty();
    // Captures locals by reference, which works because main_program() runs within this function.
    options.on_frame = [&](long frame) {
        if (frame == 0) {
            engine::headless::set_rasterising(rasterise);
            if (run.seed >= 0) core::seed_random(static_cast<unsigned>(run.seed));
        }
        // At the limit the walker is not fed, so the walk stays unfinished and is reported as a
        // failure below.
        return frame < run.max_frames && walker.feed(frame);
    };
    engine::headless::enable(options);
    const int exit_code = app::main_program();

    std::vector<std::string> failures = walker.failures();
    // A program that stops before the walk ends leaves no failure in the walker, so one is added
    // here.
    if (failures.empty() && !walker.finished()) failures.push_back("the walk did not end");
    std::string sheet_failure;
    // The sheet is written only when nothing has failed so far.
    if (failures.empty() && !run.sheet_path.empty() && !sheet.write(run.sheet_path, sheet_failure))
        failures.push_back(sheet_failure);
    const std::string report = report_json(exit_code, walker.shots_written(), failures);
    if (run.report_path.empty()) {
        std::fputs(report.c_str(), stdout);
    } else {
        std::ofstream(run.report_path) << report;
    }
    if (exit_code != 0) return exit_code;
    return failures.empty() ? 0 : 1;
}

}  // namespace play
