#pragma once
// The headless backend: the same engine with an offscreen software screen, a virtual clock,
// scripted input and recorded sound calls. Tests and tools select it before engine::start().
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::headless {

struct Options {
    std::string app_data_dir;  // stands in for the per-user application-data directory
    std::string program_dir;   // stands in for the program's folder when not empty
    // The offscreen window; a size other than the logical screen shows the bars.
    int window_width = 1024;
    int window_height = 768;
    int desktop_width = 1920;
    int desktop_height = 1080;
    double frame_ms = 1000.0 / 60.0;  // the virtual clock's step before every frame
    // Called before every frame's update with the number of the frame about to run
    // (0 first). Inject input here; return false to end the main loop.
    std::function<bool(long frame)> on_frame;
    // The game's real window, renderer, sound and clock instead of the offscreen screen and
    // the virtual clock, for measuring the window itself: on_frame still gives the input, and
    // the window's own mouse, keys and focus are ignored. Screenshots and pixel reads show
    // the window's pixels on SDL's software renderer, and nothing on another; frame_ms is
    // unused.
    bool real_window = false;
};

void enable(const Options& options);
bool enabled();

long frames_run();
void set_frame_ms(double ms);
double frame_ms();
void advance_clock(double ms);  // extra time before the next frame

// Input, seen by the game at its next update. Positions in logical pixels...
void mouse_move(int x, int y);
// ...or in pixels of the offscreen window, through the letterbox mapping.
void mouse_move_window(int x, int y);
void mouse_press(int button);
void mouse_release(int button);
void key_press(int code);
void key_release(int code);
void type_text(const std::string& utf8);
void backspace();
void set_window_active(bool active);

// Off: the frames that follow run their logic and every draw call, which the engine batches
// as always, but the batches are dropped instead of drawn onto the offscreen window (render
// targets are still drawn, as later frames show them). On by default; a screenshot or pixel
// read shows the last frame drawn while it was on.
void set_rasterising(bool on);
bool rasterising();
// Scaled copies mixed between neighbouring texels, as the window draws them with a software
// renderer; off by default, so that each texel stays whole as the game's screenshots expect.
void set_smoothing(bool on);

// The offscreen window as drawn by the last frame.
bool screenshot(const std::string& png_path);
std::uint32_t pixel(int x, int y);  // ARGB, window pixels
int window_width();
int window_height();
std::string caption();
bool system_cursor_shown();

struct SoundCall {
    enum Kind {
        load,  // voice holds the number of voices asked for
        play,
        stop,
        stop_all,
        voice_volume,  // per voice, or every voice of a sound when voice is -1
        global_volume,
        stream_play,
        stream_stop,
        stream_volume,
        release
    };
    Kind kind;
    std::string name;  // file name of the sound or stream
    int voice = -1;    // voice, or stream handle
    bool loop = false;
    float volume = 0;
    long frame = 0;
};
const std::vector<SoundCall>& sound_calls();
void clear_sound_calls();

}  // namespace engine::headless
