#include "resources/text_keys.h"

#include <array>

namespace resources {

namespace {

using namespace std::string_view_literals;

// clang-format off
constexpr std::array fixed_keys = {
    // the menus, profiles and options
    "title"sv, "welcome"sv, "delete_conf"sv, "paused"sv, "start"sv, "options"sv, "players"sv,
    "credits"sv, "quit"sv, "ok"sv, "econf"sv, "cancel"sv, "music_volume"sv, "sound_effects"sv,
    "full_screen"sv, "custom"sv, "delete"sv, "select"sv, "create"sv, "delete_profile"sv,
    "enter"sv, "information"sv, "limit"sv, "exists"sv, "menu"sv, "pause"sv, "resume"sv,
    "go_to_diary"sv, "main_menu"sv, "restart_conf"sv, "quit_conf"sv,
    // the diary and the scenes' common messages
    "retry"sv, "continue"sv, "click_cont"sv, "inventory"sv, "bag_full"sv, "skip_puzzle"sv,
    "item_list"sv, "items_found"sv, "trail_start"sv, "trail_hint"sv,
    // the hint buttons and the tutorial notes
    "hint"sv, "hint1"sv, "hint2"sv, "hint3"sv, "hint4"sv, "hint5"sv, "hint6"sv, "hzoom"sv,
    "drain"sv,
    // the found clue
    "clue"sv, "clue1"sv, "clue2"sv,
    // the notices of saves that failed and of a saved chapter that could not be read
    "profile_blocked"sv, "unsaved_profile"sv, "unsaved_progress"sv, "unsaved_options"sv,
    "unreadable_save"sv,
    // the puzzles and their picture scenes
    "repeat"sv, "diff_found"sv, "overall"sv, "scene2_start1"sv, "scene2_start2"sv,
    "scene2_demo_osafe"sv, "scene10_bro1"sv, "scene10_bro2"sv, "scene10_bro3"sv,
    "scene10_bro4"sv, "scene10_bro5"sv, "scene10_bro6"sv, "scene10_bro7"sv, "scene10_bro8"sv,
    "scene10_bro9"sv, "scene10_bro10"sv,
};
// clang-format on

}  // namespace

std::span<const std::string_view> fixed_text_keys() {
    return fixed_keys;
}

std::string start_message_key(std::string_view scene) {
    if (scene == "scene2") return "scene2_start1";
    return std::string(scene) + "_start";
}

std::string search_start_key(std::string_view scene) {
    return std::string(scene) + "_ispy_start";
}

std::string search_caption_key(std::string_view scene) {
    return std::string(scene) + "_ispy";
}

std::string object_key(std::string_view scene, std::string_view name) {
    return std::string(scene) + "_" + std::string(name);
}

std::string puzzle_help_key(std::string_view scene, std::string_view puzzle) {
    return std::string(scene) + "_help_" + std::string(puzzle);
}

std::string rule_message_key(std::string_view message, bool done) {
    return std::string(message) + (done ? "_end" : "");
}

std::string wrong_use_key(int n) {
    return "wrong" + std::to_string(n);
}

std::string diary_title_key(int chapter) {
    return "ep" + std::to_string(chapter);
}

std::string diary_page_key(int chapter) {
    return "page" + std::to_string(chapter);
}

}  // namespace resources
