#include "engine/app.h"

#include <fcntl.h>
#include <SDL.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>
#include <vector>

#include "engine/internal.h"
#include "engine/pictures_ahead.h"
#include "engine/screen.h"
#include "engine/sounds_ahead.h"

namespace engine {

using detail::State;

namespace {

struct Callbacks {
    Procedure load = nullptr;
    Procedure draw = nullptr;
    Procedure exit = nullptr;
    UpdateProcedure update = nullptr;
};

Callbacks callbacks;
bool stop_requested = false;
bool auto_pause = true;
long frames = 0;
double virtual_clock = 0;

struct Log {
    std::string path;
    bool on = false;
    bool echo = false;  // every line also to standard error
    int fd = -1;        // made afresh by the first line of a run
    bool started = false;
    std::vector<std::string> pending;
    std::chrono::steady_clock::time_point epoch = std::chrono::steady_clock::now();
};
Log log_state;

std::string with_separator(std::string path) {
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    return path;
}

// Creates every missing folder of an absolute path, as a fresh account may have no
// ~/.local/share yet.
void create_folders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        dir_create(path.substr(0, slash));
    }
}

// A new, empty file put in place of whatever has the log's name: a link is replaced, never
// followed, and so is a pipe or a device. A folder stays, and the run then has no log file.
int open_new_log(const std::string& path) {
    const std::string temporary = path + ".tmp" + std::to_string(::getpid());
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return -1;
    }
    return fd;
}

void write_log_line(const std::string& line) {
    if (!log_state.started) log_state.fd = open_new_log(log_state.path);
    log_state.started = true;
    if (log_state.fd < 0) return;
    // Straight to the file, so that the lines before a crash are in it.
    const std::string text = line + '\n';
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(log_state.fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        done += static_cast<size_t>(written);
    }
}

bool run_frame(double& previous_ms) {
    State& s = detail::state();
    const auto& on_frame = s.headless_options.on_frame;
    if (s.driven && on_frame && !on_frame(frames)) return false;
    if (s.headless) {
        virtual_clock += s.headless_options.frame_ms;
    } else {
        detail::poll_events();
        if (stop_requested) return false;
        if (auto_pause && !s.window_active) {
            SDL_WaitEventTimeout(nullptr, 100);
            return true;
        }
    }
    double now = time_ms();
    detail::pictures_ahead_step();
    if (callbacks.update) callbacks.update(now - previous_ms);
    previous_ms = now;
    if (callbacks.draw) callbacks.draw();
    ++frames;
    return !stop_requested;
}

// A window draws no more frames than its display shows: a frame that took less than the
// display's frame time sleeps the rest of it. With vertical sync the wait for the display
// already took it, and nothing is left to sleep; without, the loop would spin.
void pace_frame(double frame_start_ms) {
    const State& s = detail::state();
    if (s.headless) return;
    const double frame_ms = 1000.0 / std::max(1, s.refresh_rate);
    const double spent = time_ms() - frame_start_ms;
    if (spent < frame_ms) {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(frame_ms - spent));
    }
}

// With the log on standard error, a window logs its frame rate and the share of a core it
// takes every ten seconds, for whoever compares renderers or drivers.
void log_frame_rate() {
    static double since_ms = time_ms();
    static long frames_then = frames;
    static double cpu_then = process_cpu_seconds();
    const double now = time_ms();
    if (now - since_ms < 10000) return;
    const double cpu = process_cpu_seconds();
    char line[96];
    std::snprintf(line, sizeof line, "Frames: %.1f a second, %.0f %% of a core",
                  static_cast<double>(frames - frames_then) * 1000 / (now - since_ms),
                  (cpu - cpu_then) * 1e5 / (now - since_ms));
    detail::log(line);
    since_ms = now;
    frames_then = frames;
    cpu_then = cpu;
}

}  // namespace

namespace detail {

State& state() {
    static State instance;
    return instance;
}

void request_stop() {
    stop_requested = true;
}
double virtual_clock_ms() {
    return virtual_clock;
}
void advance_virtual_clock(double ms) {
    virtual_clock += ms;
}

void log(const std::string& text) {
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - log_state.epoch).count();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%10.3f  ", seconds);
    std::string line = stamp + text;
    if (log_state.echo) std::fprintf(stderr, "%s\n", line.c_str());
    if (log_state.on && !log_state.path.empty()) {
        write_log_line(line);
    } else {
        log_state.pending.push_back(line);
    }
}

}  // namespace detail

void set_log_echo(bool on) {
    log_state.echo = on;
}

void register_callback(AppEvent event, Procedure procedure) {
    switch (event) {
        case EVENT_LOAD:
            callbacks.load = procedure;
            break;
        case EVENT_DRAW:
            callbacks.draw = procedure;
            break;
        case EVENT_EXIT:
            callbacks.exit = procedure;
            break;
        case EVENT_UPDATE:
            break;  // update takes the elapsed time: register_update
    }
}

void register_update(UpdateProcedure procedure) {
    callbacks.update = procedure;
}

void set_utf8(bool on) {
    detail::state().utf8 = on;
}
void set_auto_pause(bool on) {
    auto_pause = on;
}

bool start() {
    stop_requested = false;
    if (!detail::open_screen()) return false;
    const State& s = detail::state();
    detail::log(s.headless ? "Screen: headless, offscreen software renderer"
                           : "Screen: window opened");
    // A callback that fails ends the loop, but sound and screen still close the normal way
    // (a music thread left running would abort the process) before the failure goes on to
    // the caller. The exit callback is skipped then: the game's state is not to be saved.
    std::exception_ptr failure;
    try {
        if (callbacks.load) callbacks.load();
        double previous_ms = time_ms();
        for (;;) {
            double frame_start = time_ms();
            if (!run_frame(previous_ms)) break;
            pace_frame(frame_start);
            if (!s.headless && log_state.echo) log_frame_rate();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (callbacks.exit && !failure) callbacks.exit();
    pictures_ahead_discard();
    sounds_ahead_discard();
    detail::sound_shutdown();
    detail::close_screen();
    detail::log("Engine shut down");
    if (failure) std::rethrow_exception(failure);
    return true;
}

void stop() {
    stop_requested = true;
}
const std::string& last_error() {
    return detail::state().error;
}

std::string app_data_dir() {
    const State& s = detail::state();
    if (s.driven) return with_separator(s.headless_options.app_data_dir);
#ifdef _WIN32
    const char* appdata = std::getenv("APPDATA");
    return with_separator(appdata ? appdata : ".");
#else
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home ? home : "") + "/.local/share";
    }
    base = with_separator(base);
    create_folders(base);
    return base;
#endif
}

namespace {
SDL_DisplayMode desktop_mode() {
    SDL_DisplayMode mode{};
    mode.w = 1024;
    mode.h = 768;
    if (SDL_WasInit(SDL_INIT_VIDEO) || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_GetDesktopDisplayMode(0, &mode);
    }
    return mode;
}
}  // namespace

int desktop_width() {
    const State& s = detail::state();
    return s.headless ? s.headless_options.desktop_width : desktop_mode().w;
}

int desktop_height() {
    const State& s = detail::state();
    return s.headless ? s.headless_options.desktop_height : desktop_mode().h;
}

bool window_active() {
    return detail::state().window_active;
}

double process_cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double time_ms() {
    if (detail::state().headless) return virtual_clock;
    using namespace std::chrono;
    static const steady_clock::time_point epoch = steady_clock::now();
    return duration<double, std::milli>(steady_clock::now() - epoch).count();
}

void set_log_file(const std::string& path) {
    if (path == log_state.path) return;
    if (log_state.fd >= 0) ::close(log_state.fd);
    log_state.fd = -1;
    log_state.started = false;
    log_state.path = path;
}

void set_logging(bool on) {
    log_state.on = on;
    if (!on || log_state.path.empty()) return;
    for (const std::string& line : log_state.pending)
        write_log_line(line);
    log_state.pending.clear();
}

void log_line(const std::string& text) {
    detail::log(text);
}

bool file_exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

bool dir_create(const std::string& path) {
    ::mkdir(path.c_str(), 0755);
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool dir_writable(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::access(path.c_str(), W_OK) == 0;
}

std::string program_dir() {
    const State& s = detail::state();
    if (s.driven && !s.headless_options.program_dir.empty()) {
        return with_separator(s.headless_options.program_dir);
    }
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "./";
    SDL_free(base);
    return with_separator(dir);
}

namespace headless {
long frames_run() {
    return frames;
}
}  // namespace headless

}  // namespace engine
