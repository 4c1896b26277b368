// The cost of every frame a player sees over a whole chapter: the chapter's walkthrough
// (tests/walkthroughs/chapterN.txt) played headless and drawn, from the first start to the diary
// after the chapter, each frame timed and put down to the mode it showed, next to a floor frame
// (see common/frame_floor.h). The output is a table of each mode's median and worst frame as a
// multiple of the floor (thread CPU time), and the longest frames after the first.
//
// Under callgrind, "bench_chapters --callgrind" collects nothing but the timed frames and the
// floors and dumps the counts after each one under its mode's name, to be added up by mode in
// instructions (as bench/frame_cost.sh does for bench_frames). "--shots=DIR" writes the 10th and
// the 100th frame of each mode there ("quest-10.png"), the same in every run, to compare the
// pictures before and after a change to the drawing, and with "--shot-frames=LIST" the frames of
// the list ("frame-2906.png"), such as the worst ones.
//
// Under perf, "--perf-control=CTL,ACK --perf-frames=LIST" samples only the frames of LIST
// (numbers and ranges, "3740-3750,4053"), for perf record started with --delay=-1 and
// --control=fifo:CTL,ACK: the frames the table names as the worst, profiled on their own.
// "--frames=FILE" writes every frame's number, mode and time as a multiple of the floor there,
// one a line, to see which frames of a mode come near its worst.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/main_program.h"
#include "common/chapter_walk.h"
#include "common/frame_floor.h"
#include "common/frame_list.h"
#include "common/frame_modes.h"
#include "common/perf_control.h"
#include "core/random.h"
#include "engine/headless.h"
#include "engine/turned_memory.h"
#include "walkthrough.h"

namespace {

using bench::FrameList;
using bench::median;
using bench::mode_shown;
using bench::other_screens;
using bench::PerfControl;
using bench::thread_seconds;

struct Frame {
    long number;
    const char* mode;
    double seconds;
};

// Times every frame from on_frame, which runs before each: the frame before ends, is put down
// to its mode, a floor frame runs, the walker gives the next frame its input, and the next
// frame's timing starts.
class Meter {
public:
    Meter(play::Walker& walker, std::string shot_dir, const FrameList& shot_frames,
          PerfControl& perf)
        : walker_(walker), shot_dir_(std::move(shot_dir)), shot_frames_(shot_frames), perf_(perf) {}

    bool on_frame(long frame) {
        if (frame == 0) {
            core::seed_random(1);  // the same particles in every run
            engine::headless::set_rasterising(true);
        }
        if (frame > 0) finish(frame - 1);
        floors.push_back(floor_.run());
        if (!walker_.feed(frame)) return false;
        bench::collect(true);
        perf_.sample(frame, true);
        start_ = thread_seconds();
        return true;
    }

    std::vector<Frame> frames;
    std::vector<double> floors;
    std::size_t most_turned_bytes = 0;

private:
    void finish(long frame) {
        const double seconds = thread_seconds() - start_;
        perf_.sample(frame, false);
        const char* mode = mode_shown();
        bench::collect(false, mode);
        frames.push_back({frame, mode, seconds});
        most_turned_bytes = std::max(most_turned_bytes, engine::turned_copies_bytes());
        const int shown = ++frames_in_[mode];
        if (shot_dir_.empty()) return;
        if (shown == 10 || shown == 100) shoot(std::string(mode) + "-" + std::to_string(shown));
        if (shot_frames_.holds(frame)) shoot("frame-" + std::to_string(frame));
    }

    void shoot(const std::string& name) const {
        engine::headless::screenshot(shot_dir_ + "/" + bench::picture_file(name));
    }

    play::Walker& walker_;
    std::string shot_dir_;
    const FrameList& shot_frames_;
    PerfControl& perf_;
    std::map<std::string, int> frames_in_;
    bench::Floor floor_;
    double start_ = 0;
};

void write_frames(const Meter& meter, const std::string& path) {
    const double floor = median(meter.floors);
    std::ofstream out(path);
    for (const Frame& frame : meter.frames)
        out << frame.number << '\t' << frame.mode << '\t' << frame.seconds / floor << '\n';
}

void print_table(const Meter& meter) {
    const double floor = median(meter.floors);
    std::printf("floor: one 1024 x 768 alpha-blended copy, %.3f ms a frame (median of %zu)\n\n",
                floor * 1e3, meter.floors.size());
    std::printf(
        "| mode | ms per frame, median | worst | / floor, median | worst | worst frame "
        "| frames |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    std::map<std::string, std::vector<const Frame*>> by_mode;
    for (const Frame& frame : meter.frames) {
        by_mode[frame.mode].push_back(&frame);
    }
    const auto row = [&](const char* mode) {
        const std::vector<const Frame*>& frames = by_mode[mode];
        if (frames.empty()) {
            std::printf("| %s | - | - | - | - | - | 0 |\n", mode);
            return;
        }
        std::vector<double> seconds;
        const Frame* worst = frames.front();
        for (const Frame* frame : frames) {
            seconds.push_back(frame->seconds);
            if (frame->seconds > worst->seconds) worst = frame;
        }
        const double typical = median(seconds);
        std::printf("| %s | %.2f | %.2f | %.1f | %.1f | %ld | %zu |\n", mode, typical * 1e3,
                    worst->seconds * 1e3, typical / floor, worst->seconds / floor, worst->number,
                    frames.size());
    };
    for (const char* mode : bench::chapter_modes)
        row(mode);
    row(other_screens);
    std::printf("\nturned copies: at most %.1f MB held at once\n",
                static_cast<double>(meter.most_turned_bytes) / (1 << 20));
    std::printf("frames after the first over 50 ms of CPU:");
    int long_frames = 0;
    for (std::size_t i = 1; i < meter.frames.size(); ++i) {
        const Frame& frame = meter.frames[i];
        if (frame.seconds <= 0.050) continue;
        std::printf("%s frame %ld (%s) %.0f ms", long_frames++ ? "," : "", frame.number, frame.mode,
                    frame.seconds * 1e3);
    }
    std::printf("%s\n", long_frames ? "" : " none");
}

}  // namespace

int main(int argc, char** argv) {
    std::string path = QUILLMOOR_WALKTHROUGHS "/chapter1.txt";
    std::string shot_dir;
    std::string frames_path;
    PerfControl perf;
    FrameList shot_frames;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--callgrind") {
            bench::set_callgrind(true);
        } else if (argument.rfind("--walkthrough=", 0) == 0) {
            path = argument.substr(14);
        } else if (argument.rfind("--shots=", 0) == 0) {
            shot_dir = argument.substr(8);
            std::filesystem::create_directories(shot_dir);
        } else if (argument.rfind("--frames=", 0) == 0) {
            frames_path = argument.substr(9);
        } else if (argument.rfind("--perf-control=", 0) == 0) {
            if (!perf.open(argument.substr(15))) {
                std::fprintf(stderr, "bench_chapters: cannot open %s\n", argument.c_str() + 15);
                return 2;
            }
        } else if (argument.rfind("--perf-frames=", 0) == 0 &&
                   perf.frames.parse(argument.substr(14))) {
        } else if (argument.rfind("--shot-frames=", 0) == 0 &&
                   shot_frames.parse(argument.substr(14))) {
        } else {
            std::fprintf(
                stderr,
                "usage: bench_chapters [--walkthrough=FILE] [--shots=DIR [--shot-frames=LIST]] "
                "[--frames=FILE] [--callgrind] [--perf-control=CTL,ACK "
                "--perf-frames=LIST]\n");
            return 2;
        }
    }
    const bench::ChapterWalk walk = bench::prepare_chapter_walk(path, "bench-chapters");
    if (!walk.error.empty()) {
        std::fprintf(stderr, "bench_chapters: %s\n", walk.error.c_str());
        return 2;
    }
    const std::filesystem::path& user_dir = walk.user_dir;
    play::Walker walker(walk.steps, {});
    Meter meter(walker, shot_dir, shot_frames, perf);
    engine::headless::Options headless;
    headless.app_data_dir = user_dir.string();
    headless.program_dir = QUILLMOOR_BUILD_DIR;
    headless.on_frame = [&](long frame) { return meter.on_frame(frame); };
    engine::headless::enable(headless);
    const int exit_code = app::main_program();
    std::filesystem::remove_all(user_dir);
    std::printf("%s: %zu frames\n", path.c_str(), meter.frames.size());
    print_table(meter);
    if (!frames_path.empty()) write_frames(meter, frames_path);
    for (const std::string& failure : walker.failures())
        std::fprintf(stderr, "bench_chapters: %s\n", failure.c_str());
    if (!walker.failures().empty() || !walker.finished()) return 1;
    return exit_code;
}
