// The cost of the game's real frames against a floor, all in one run: the whole game is played
// headless from its first start, and at each screen of the road into chapter 1 its frames are
// timed next to floor frames (see common/frame_floor.h). The output is a table of each
// screen's frame cost as a multiple of the floor (thread CPU time, medians).
//
// The frames between the screens are played fast (logic and draw calls, no pixels), so the
// whole road takes seconds. Under callgrind, "bench_frames --callgrind" collects nothing but
// the timed frames and dumps the counts after each one ("floor" or the screen's name), for
// bench/frame_cost.sh to add up into the same table in instructions:
//
//     valgrind --tool=callgrind --collect-atstart=no build/bench_frames --callgrind --frames=3
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main_program.h"
#include "common/frame_floor.h"
#include "core/frame_state.h"
#include "core/random.h"
#include "core/screen_sequence.h"
#include "engine/draw2d.h"
#include "engine/headless.h"
#include "engine/screen.h"
#include "engine/texture.h"
#include "level/level.h"
#include "script.h"

namespace {

struct Options {
    int frames = 15;               // timed frames of each still screen
    std::size_t screen_count = 0;  // the first ones of the road only; 0 for all
};
Options options;

// A stretch of the road: the script that leads to the screen, then its timed frames. A
// screen timed "until the game" runs until the game screen shows, or at most `frames`.
struct Screen {
    const char* name;
    const char* script;
    int frames;  // 0: the benchmark's --frames
    bool until_game = false;
    bool needs_scene_content = false;
};

// The logos are clicked away once they have faded in; the positions are the name dialog's
// ok button, the main menu's start button and the diary's chapter picture.
const Screen screens[] = {
    {"name dialog", "wait 62\nclick 10 10\nwait 62\nclick 10 10\nwait 62\nclick 10 10\nwait 200\n",
     0},
    {"main menu with its particles", "type Anna\nwait 2\nclick 511 472\nwait 170\n", 0},
    {"diary, open page", "click 512 382\nwait 250\n", 0},
    {"diary, start animation", "click 340 325\n", 400, true},
    {"hand-over into chapter 1 (diary overlay still drawn)", "", 0},
    {"chapter 1 scene, quest mode", "wait 300\n", 0, false, true},
};

std::size_t screen_count() {
    return options.screen_count ? options.screen_count : std::size(screens);
}

using bench::collect;
using bench::median;
using bench::thread_seconds;

struct Result {
    std::vector<double> frames;  // seconds of each timed frame of the screen
    std::vector<double> floors;  // seconds of the floor frame timed just before each
    bool available = true;
};

// Plays the road screen by screen from on_frame, which runs before every frame.
class Road {
public:
    bool on_frame(long frame) {
        frame_ = frame;
        if (frame == 0) core::seed_random(1);  // the same particles in every run
        if (timing_) finish_timed_frame();
        if (index_ >= screen_count()) return false;
        if (driver_ && driver_->feed(frame)) return true;
        driver_.reset();
        return start_timed_frame();
    }

    Road() { start_driver(); }

    std::vector<Result> results{std::size(screens)};

private:
    const Screen& screen() const { return screens[index_]; }

    void start_driver() {
        auto parsed = play::parse_script(screen().script);
        driver_ = std::make_unique<play::Driver>(parsed.commands, "");
        driver_->set_fast(true);
        timed_ = 0;
    }

    bool scene_has_content() const {
        return level::level.quest_count > 0 || level::level.search_count > 0;
    }

    bool start_timed_frame() {
        const int wanted = screen().frames ? screen().frames : options.frames;
        const bool ended = timed_ >= wanted ||
                           (screen().until_game && core::screen_state == core::state_game) ||
                           (screen().needs_scene_content && !scene_has_content());
        if (ended) {
            if (timed_ == 0) results[index_].available = false;
            ++index_;
            if (index_ >= screen_count()) return false;
            start_driver();
            return driver_->feed(frame_) || start_timed_frame();
        }
        engine::headless::set_rasterising(true);
        results[index_].floors.push_back(floor_.run());
        ++timed_;
        timing_ = true;
        collect(true);
        frame_start_ = thread_seconds();
        return true;
    }

    void finish_timed_frame() {
        results[index_].frames.push_back(thread_seconds() - frame_start_);
        collect(false, screen().name);
        timing_ = false;
    }

    long frame_ = 0;
    std::size_t index_ = 0;
    std::unique_ptr<play::Driver> driver_;
    int timed_ = 0;
    bool timing_ = false;
    double frame_start_ = 0;
    bench::Floor floor_;
};

void print_table(const std::vector<Result>& results) {
    std::vector<double> floors;
    for (const Result& result : results) {
        floors.insert(floors.end(), result.floors.begin(), result.floors.end());
    }
    const double floor = median(floors);
    std::printf("floor: one 1024 x 768 alpha-blended copy, %.3f ms a frame (median of %zu)\n\n",
                floor * 1e3, floors.size());
    std::printf("| screen | ms per frame | / floor | frames |\n|---|---|---|---|\n");
    for (std::size_t i = 0; i < screen_count(); ++i) {
        const Result& result = results[i];
        if (!result.available || result.frames.empty()) {
            std::printf("| %s | - | not available | 0 |\n", screens[i].name);
            continue;
        }
        const double typical = median(result.frames);
        const double screen_floor = median(result.floors);
        if (screens[i].until_game) {
            const double worst = *std::max_element(result.frames.begin(), result.frames.end());
            std::printf("| %s | %.2f median, %.2f worst | %.1f median, %.1f worst | %zu |\n",
                        screens[i].name, typical * 1e3, worst * 1e3, typical / screen_floor,
                        worst / screen_floor, result.frames.size());
        } else {
            std::printf("| %s | %.2f | %.1f | %zu |\n", screens[i].name, typical * 1e3,
                        typical / screen_floor, result.frames.size());
        }
    }
}

bool parse(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--callgrind") {
            bench::set_callgrind(true);
        } else if (argument.rfind("--screens=", 0) == 0) {
            options.screen_count =
                std::clamp<std::size_t>(std::atoi(argument.c_str() + 10), 1, std::size(screens));
        } else if (argument.rfind("--frames=", 0) == 0) {
            options.frames = std::max(1, std::atoi(argument.c_str() + 9));
        } else {
            std::fprintf(stderr, "usage: bench_frames [--frames=N] [--screens=N] [--callgrind]\n");
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (!parse(argc, argv)) return 2;
    const std::filesystem::path user_dir = std::filesystem::temp_directory_path() /
                                           ("quillmoor-bench-frames-" + std::to_string(getpid()));
    std::filesystem::remove_all(user_dir);
    std::filesystem::create_directories(user_dir);
    Road road;
    engine::headless::Options headless;
    headless.app_data_dir = user_dir.string();
    headless.program_dir = QUILLMOOR_BUILD_DIR;
    headless.on_frame = [&](long frame) { return road.on_frame(frame); };
    engine::headless::enable(headless);
    const int exit_code = app::main_program();
    std::filesystem::remove_all(user_dir);
    print_table(road.results);
    return exit_code;
}
