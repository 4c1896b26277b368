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

struct State {
    bool headless = false;
    headless::Options headless_options;
    ScreenOptions screen;
    int logical_w = 1024;
    int logical_h = 768;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* offscreen = nullptr;  // the headless screen
    bool window_active = true;
    bool utf8 = true;
    std::string caption;
    std::string error;
};
State& state();

// Screen (screen.cpp): opens the window and renderer, or the offscreen software screen.
bool open_screen();
void close_screen();
void apply_caption();
// Maps a window pixel to the logical screen; false when it lies in a letterbox bar.
bool window_to_logical(int wx, int wy, int& lx, int& ly);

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

// Sound (sound.cpp).
void sound_shutdown();
void record_sound(headless::SoundCall call);

void log(const std::string& text);

}  // namespace engine::detail
