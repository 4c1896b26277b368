#pragma once
// Shared state of the engine layer's own files; nothing outside src/engine includes this.
#include <SDL.h>

#include <string>

#include "engine/headless.h"

namespace engine::detail {

struct ScreenOptions {
    int width = 1024;
    int height = 768;
    int refresh = 0;
    bool full_screen = false;
    bool vsync = true;
};

// Frames a second of the display the window is on; 60 when it does not say.
constexpr int default_refresh_rate = 60;

struct State {
    bool headless = false;  // the offscreen screen and the virtual clock
    // The input comes from headless_options.on_frame: on the offscreen screen or, with
    // real_window, in the real window.
    bool driven = false;
    headless::Options headless_options;
    ScreenOptions screen;
    int logical_w = 1024;
    int logical_h = 768;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* offscreen = nullptr;  // the headless screen
    int refresh_rate = default_refresh_rate;
    bool window_active = true;
    // Off in fast headless play: frames are batched as always but never reach the screen.
    bool rasterise_screen = true;
    bool smooth_screen = false;  // headless::set_smoothing
    bool utf8 = true;
    std::string caption;
    std::string error;
    // The size the window comes back to from full screen.
    int windowed_w = 1024;
    int windowed_h = 768;
    std::string icon_path;
    std::string screenshot_folder;
    bool screenshot_pending = false;
    void (*screen_mode_listener)(bool full_screen) = nullptr;
};
State& state();

// Screen (screen.cpp): opens the window and renderer, or the offscreen software screen.
bool open_screen();
void close_screen();
void apply_caption();
// Maps a window pixel to the logical screen; false when it lies in a letterbox bar.
bool window_to_logical(int wx, int wy, int& lx, int& ly);

// Desktop keys (window_mode.cpp): Alt+Enter and F11 switch between the window and full
// screen, F12 asks for a screenshot. True when the key was one of them; the game then never
// sees it.
bool handle_desktop_key(int code, bool alt_down);
void apply_window_icon();
// Writes the screenshot F12 asked for from the finished frame, before it is presented.
void save_pending_screenshot();

// Main loop (app.cpp).
void request_stop();
double virtual_clock_ms();
void advance_virtual_clock(double ms);

// Input (input.cpp).
void poll_events();  // windowed backend: SDL's queue
void inject_mouse_window(int wx, int wy);
void inject_mouse_logical(int x, int y);
void inject_button(int button, bool down);
void inject_key(int code, bool down);
void inject_text(const std::string& utf8);
void inject_backspace();

// Pictures decoded ahead (pictures_ahead.cpp), stepped once a frame.
void pictures_ahead_step();

// Sound (sound.cpp).
void sound_shutdown();
void record_sound(headless::SoundCall call);

void log(const std::string& text);

}  // namespace engine::detail
