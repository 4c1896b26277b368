/*
 * Passes calls from the scene to the functions stored in `hooks`, testing each for being set
 * before calling it. An unset one is logged and the caller carries on.
 */
#include "level/level_hooks.h"

#include <string>

#include "engine/app.h"

namespace level {

LevelHooks hooks;

namespace {

// `logged` is a static of the calling function, so each entry point is reported once, even if
// called every frame.
void log_unset_once(const char* name, bool& logged) {
    if (logged) return;
    logged = true;
    engine::log_line(std::string("level: nothing is registered for ") + name);
}

}  // namespace

void open_puzzle(const std::string& quest_name) {
    static bool logged = false;
    if (hooks.open_puzzle) {
        hooks.open_puzzle(quest_name);
    } else {
        log_unset_once("open_puzzle", logged);
    }
}

// Without a storm the first chapter's ending goes straight on to the diary.
bool storm_frame() {
    static bool logged = false;
    if (hooks.storm_frame) return hooks.storm_frame();
    log_unset_once("storm_frame", logged);
    return true;
}

void restart_storm() {
    static bool logged = false;
    if (hooks.restart_storm) {
        hooks.restart_storm();
    } else {
        log_unset_once("restart_storm", logged);
    }
}

}  // namespace level
