// The game's real window, frame rate and share of a core in every mode of a chapter: the
// chapter's walkthrough played in the window (the renderer the game chooses, its pacing, sound
// and real clock), the walker giving the input instead of the mouse. Each frame, from one start
// of a frame to the next, is put down to the mode it showed; the walk holds still in each mode
// (whenever no button or key is down) until it has stood still there for --dwell seconds, so
// that each mode is measured for at least that long as a player would see it, looking on. The
// output is a table of each mode's frames a second, its share of a core (the process's CPU time,
// every thread's, over the wall time) and its longest frame, over all its frames and over those
// held still (a player looking at the screen); each mode's first frame is also written to standard
// error as it shows, with the time, to line perf's samples up with it.
//
// Full screen unless --windowed. "--shots=DIR" writes each mode's picture in the window, as the
// display shows it, halfway through the time held there ("quest.png"). Under perf,
// "--perf-control=CTL,ACK --perf-mode=MODE" samples only the frames of one mode, for perf record
// started with --delay=-1 and
// --control=fifo:CTL,ACK. bench/window_frames.sh starts a virtual display and runs it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/main_program.h"
#include "common/chapter_walk.h"
#include "common/frame_modes.h"
#include "common/perf_control.h"
#include "core/frame_state.h"
#include "core/screen_sequence.h"
#include "engine/app.h"
#include "engine/headless.h"
#include "engine/input.h"
#include "walkthrough.h"

namespace {

constexpr const char* main_menu = "menus";
constexpr const char* start_up = "logos and loading";

double wall_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The chapter's modes, with the other screens parted into the start-up and the menus.
const char* window_mode() {
    const char* mode = bench::mode_shown();
    if (mode != bench::other_screens) return mode;
    return core::screen_state == core::state_menu ? main_menu : start_up;
}

bool input_at_rest() {
    for (int button : {engine::MOUSE_LEFT, engine::MOUSE_RIGHT, engine::MOUSE_MIDDLE}) {
        if (engine::mouse_down(button)) return false;
    }
    for (int key : {engine::KEY_ENTER, engine::KEY_ESCAPE, engine::KEY_SPACE}) {
        if (engine::key_down(key)) return false;
    }
    return true;
}

struct Span {
    long frames = 0;
    double wall = 0;
    double cpu = 0;
    double longest = 0;

    void add(double frame_wall, double frame_cpu) {
        ++frames;
        wall += frame_wall;
        cpu += frame_cpu;
        longest = std::max(longest, frame_wall);
    }
};

// A mode's frames, and those of them the walk held still in.
struct ModeTime {
    Span all;
    Span held;
    bool shot = false;  // its picture written, halfway through the time held
};

class Meter {
public:
    Meter(play::Walker& walker, double dwell_s, std::string shot_dir, bench::PerfControl& perf,
          std::string perf_mode)
        : walker_(walker),
          dwell_s_(dwell_s),
          shot_dir_(std::move(shot_dir)),
          perf_(perf),
          perf_mode_(std::move(perf_mode)) {}

    // Runs before every frame: the frame before ends and is put down to its mode.
    bool on_frame(long frame) {
        const double wall = wall_seconds();
        const double cpu = engine::process_cpu_seconds();
        const char* mode = window_mode();
        if (frame == 0) started_ = wall;
        if (frame > 0) {
            ModeTime& time = times_[shown_];
            time.all.add(wall - wall_then_, cpu - cpu_then_);
            if (held_) time.held.add(wall - wall_then_, cpu - cpu_then_);
        }
        if (mode != shown_ && !times_.count(mode)) {
            std::fprintf(stderr, "%8.2f s  frame %ld: %s\n", wall - started_, frame, mode);
        }
        shown_ = mode;
        ModeTime& time = times_[mode];
        perf_.set_sampling(shown_ == perf_mode_);
        // A mode not yet held still for the dwell is held as soon as no button or key is down.
        held_ = time.held.wall < dwell_s_ && input_at_rest();
        if (held_ && !shot_dir_.empty() && time.held.wall >= dwell_s_ / 2 && !time.shot) {
            time.shot = engine::headless::screenshot(shot_dir_ + "/" + bench::picture_file(mode));
        }
        bool more = true;
        if (held_) {
            walker_.hold();
        } else {
            more = walker_.feed(frame);
        }
        // The walker's own time is not the game's.
        wall_then_ = wall_seconds();
        cpu_then_ = engine::process_cpu_seconds();
        return more;
    }

    void print_table() const {
        std::printf(
            "| mode | frames a second | %% of a core | longest frame, ms | seconds "
            "| held still: frames a second | %% of a core |\n");
        std::printf("|---|---|---|---|---|---|---|\n");
        const auto rate = [](const Span& span) {
            if (span.wall <= 0) return std::string("- | -");
            char text[48];
            std::snprintf(text, sizeof text, "%.1f | %.0f",
                          static_cast<double>(span.frames) / span.wall, span.cpu / span.wall * 100);
            return std::string(text);
        };
        const auto row = [&](const char* mode) {
            const auto found = times_.find(mode);
            const ModeTime time = found == times_.end() ? ModeTime{} : found->second;
            std::printf("| %s | %s | %.1f | %.1f | %s |\n", mode, rate(time.all).c_str(),
                        time.all.longest * 1e3, time.all.wall, rate(time.held).c_str());
        };
        row(start_up);
        row(main_menu);
        for (const char* mode : bench::chapter_modes)
            row(mode);
    }

private:
    play::Walker& walker_;
    double dwell_s_;
    std::string shot_dir_;
    bench::PerfControl& perf_;
    std::string perf_mode_;
    std::map<std::string, ModeTime> times_;
    const char* shown_ = start_up;
    bool held_ = false;  // the frame about to run is one the walk holds still in
    double started_ = 0;
    double wall_then_ = 0;
    double cpu_then_ = 0;
};

void usage() {
    std::fprintf(
        stderr,
        "usage: bench_window [--walkthrough=FILE] [--dwell=SECONDS] [--windowed] [--shots=DIR]\n"
        "                    [--perf-control=CTL,ACK --perf-mode=MODE]\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string path = QUILLMOOR_WALKTHROUGHS "/chapter1.txt";
    double dwell_s = 5;
    bool full_screen = true;
    std::string perf_mode;
    std::string shot_dir;
    bench::PerfControl perf;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--walkthrough=", 0) == 0) {
            path = argument.substr(14);
        } else if (argument.rfind("--dwell=", 0) == 0) {
            dwell_s = std::clamp(std::atof(argument.c_str() + 8), 0.0, 600.0);
        } else if (argument.rfind("--shots=", 0) == 0) {
            shot_dir = argument.substr(8);
            std::filesystem::create_directories(shot_dir);
        } else if (argument == "--windowed") {
            full_screen = false;
        } else if (argument.rfind("--perf-control=", 0) == 0) {
            if (!perf.open(argument.substr(15))) {
                std::fprintf(stderr, "bench_window: cannot open %s\n", argument.c_str() + 15);
                return 2;
            }
        } else if (argument.rfind("--perf-mode=", 0) == 0) {
            perf_mode = argument.substr(12);
        } else {
            usage();
            return 2;
        }
    }
    const bench::ChapterWalk walk = bench::prepare_chapter_walk(path, "bench-window");
    if (!walk.error.empty()) {
        std::fprintf(stderr, "bench_window: %s\n", walk.error.c_str());
        return 2;
    }
    play::Walker walker(walk.steps, {});
    Meter meter(walker, dwell_s, shot_dir, perf, perf_mode);
    engine::headless::Options options;
    options.real_window = true;
    options.app_data_dir = walk.user_dir.string();
    options.program_dir = QUILLMOOR_BUILD_DIR;
    options.on_frame = [&](long frame) { return meter.on_frame(frame); };
    engine::headless::enable(options);
    app::StartOptions start;
    start.full_screen = full_screen;
    const int exit_code = app::main_program(start);
    std::filesystem::remove_all(walk.user_dir);
    std::printf("%s in the window, %s, each mode held still for %.0f s\n\n", path.c_str(),
                full_screen ? "full screen" : "1024 x 768", dwell_s);
    meter.print_table();
    for (const std::string& failure : walker.failures())
        std::fprintf(stderr, "bench_window: %s\n", failure.c_str());
    if (!walker.failures().empty() || !walker.finished()) return 1;
    return exit_code;
}
