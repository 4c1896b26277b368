#pragma once
// The screen states of the draw callback (the value of screen_state) and the menus' fade-in,
// which the menu windows read as well as the frame loop.
#include <cstdint>

namespace core {

enum ScreenState : std::uint8_t {
    state_start = 0,        // music and splash images, the same frame
    state_logo_portal = 1,  // the three logos, each fading in and out
    state_logo_pub = 2,
    state_logo_dev = 3,
    state_logo_fade = 4,  // the last logo fades to black
    state_loading = 5,    // loads and builds everything, the same frame
    state_menu = 7,       // main menu, profiles, options, credits, diary
    state_game = 8,       // a scene, puzzles, messages, the pause menu
};

extern float menu_fade_alpha;  // the menus fade in from black while it rises to 255

}  // namespace core
