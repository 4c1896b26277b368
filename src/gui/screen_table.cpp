/*
 * Describes the game's windows and controls as rows of data, which build_screens turns into
 * elements in the order they stand here. A window's row is followed by the rows of its controls,
 * whose positions count from the window's corner. Row order is also drawing order, so a window
 * further down lies over those above it. Captions come from localisation keys, and clicks, frames
 * and drawing are tied to code by handler names, so renaming one here means renaming it where it
 * is registered. The puzzle windows are not rows: they are generated from the list of names at the
 * end.
 */
#include "gui/screen_table.h"

#include <array>

namespace gui {

namespace {

using K = ElementClass;

// The logical screen.
constexpr float W = 1024;
constexpr float H = 768;

// The first colour becomes an element's colour_top, the second its colour_bottom. This pair serves
// the labels, tick boxes and dialog memos.
constexpr resources::TColourPair light{0xFFFFFFFF, 0xFFAAAAAA};
// For the three memos that start hidden: text_mes, text_mes2 and text_imes.
constexpr resources::TColourPair warm{0xFFFFFF22, 0xFFFF9933};
// For the profile list's items at rest. It has to stay darker than white, because the list marks
// the pointed and the selected item by switching to lighter colours.
constexpr resources::TColourPair grey{0xFF888888, 0xFF888888};
// For the name entry line, which draws its text and cursor with one pair and has no scale of its
// own.
constexpr resources::TColourPair plain_white{0xFFFFFFFF, 0xFFFFFFFF};

// The confirmation and information dialogs share one size.
constexpr Rect dialog{287, 224, 450, 320};
// Relative to the dialog: 74 + 302 = 376 leaves 74 of the 450 on the right as well, so the text
// block is centred. A change of the dialog's width needs a new x or width here.
constexpr Rect dialog_text{74, 100, 302, 0};
// Two buttons side by side, a finger's width apart, centred in a 450-wide window.
constexpr float pair_left_x = 79;
// The left button ends at 79 + 140 = 219, which leaves a gap of 12, and this one ends at 231 + 140
// = 371, which leaves 79 on the right, the same as on the left. The profile window is 450 wide too
// and places its delete and select buttons with the same two values.
constexpr float pair_right_x = 231;
// The left place holds the ok button in each of the two-button dialogs and the right one holds
// cancel. The buttons end at 228 + 48 = 276, which leaves 44 below them in a dialog 320 high.
constexpr Rect dialog_left{pair_left_x, 228, 140, 48};
// Has to keep the y and the size of dialog_left, or the pair no longer lines up.
constexpr Rect dialog_right{pair_right_x, 228, 140, 48};
// For the memos of wnd_mes and wnd_imes, which are 510 wide and show the note picture. The text
// runs from 80 to 80 + 224 = 304, so it keeps to the left part of the note and is not centred like
// dialog_text.
constexpr Rect note_text{80, 136, 224, 0};

// Each row kept to a line or two, so that the table reads as a table.
// clang-format off
const ElementRow before_puzzles[] = {
    // Main menu and its dialogs.
    {.kind = K::window, .name = "wnd_menu", .rect = {0, 80, W, H}, .shown = true},
    {.kind = K::button, .name = "btn_1", .rect = {416, 278, 192, 48}, .image = "gbutton_big",
     .key = "start", .click = "open_diary"},
    {.kind = K::button, .name = "btn_3", .rect = {416, 338, 192, 36}, .image = "gbutton",
     .key = "options", .click = "open_options"},
    {.kind = K::button, .name = "btn_4", .rect = {416, 384, 192, 36}, .image = "gbutton",
     .key = "players", .click = "show_profiles"},
    {.kind = K::button, .name = "btn_4a", .rect = {416, 430, 192, 36}, .image = "gbutton",
     .key = "credits", .click = "open_credits"},
    {.kind = K::button, .name = "btn_5", .rect = {416, 476, 192, 36}, .image = "gbutton",
     .key = "quit", .click = "ask_quit"},
    {.kind = K::window, .name = "wnd_credits", .rect = {287, 174, 450, 420}, .image = "gwnd_prof",
     .key = "credits", .caption_dy = 15, .draw = "credits_frame"},
    {.kind = K::button, .name = "btn_5a", .rect = {128, 334, 192, 48}, .image = "gbutton",
     .key = "ok", .click = "back_to_menu"},
    {.kind = K::window, .name = "wnd_econf", .rect = dialog, .image = "gwnd_conf", .key = "quit",
     .caption_dy = 20, .frame = "quit_fade"},
    {.kind = K::memo, .name = "memo_ec", .rect = dialog_text, .key = "econf", .colours = light,
     .text_scale = 0.9f},
    {.kind = K::button, .name = "btn_eok", .rect = dialog_left, .image = "gbutton", .key = "ok",
     .click = "confirm_quit"},
    {.kind = K::button, .name = "btn_ecancel", .rect = dialog_right, .image = "gbutton",
     .key = "cancel", .click = "back_to_menu"},

    // Options.
    {.kind = K::window, .name = "wnd_opt", .rect = {320, 192, 384, 384}, .image = "gwnd_opt",
     .key = "options", .caption_dy = 15, .frame = "options_frame"},
    {.kind = K::button, .name = "btn_6", .rect = {96, 288, 192, 48}, .image = "gbutton",
     .key = "ok", .click = "options_ok"},
    {.kind = K::text, .name = "text_1", .rect = {192, 90, 0, 0}, .key = "music_volume",
     .colours = light, .text_scale = 0.9f},
    {.kind = K::text, .name = "text_2", .rect = {192, 160, 0, 0}, .key = "sound_effects",
     .colours = light, .text_scale = 0.9f},
    {.kind = K::bar, .name = "bar_1", .rect = {64, 100, 256, 32}, .image = "gbar",
     .part_image = "gpos"},
    {.kind = K::bar, .name = "bar_2", .rect = {64, 170, 256, 32}, .image = "gbar",
     .part_image = "gpos"},
    {.kind = K::check, .name = "check_1", .rect = {192, 245, 0, 0}, .image = "gbox",
     .key = "full_screen", .colours = light, .text_scale = 0.9f, .part_image = "gcheck"},
    {.kind = K::check, .name = "check_2", .rect = {192, 210, 0, 0}, .image = "gbox",
     .key = "custom", .colours = light, .text_scale = 0.9f, .part_image = "gcheck"},

    // Profiles.
    {.kind = K::window, .name = "wnd_prof", .rect = {287, 174, 450, 420}, .image = "gwnd_prof",
     .key = "players", .caption_dy = 15},
    {.kind = K::button, .name = "btn_7", .rect = {pair_left_x, 334, 140, 48}, .image = "gbutton",
     .key = "delete", .click = "ask_delete"},
    {.kind = K::button, .name = "btn_8", .rect = {pair_right_x, 334, 140, 48}, .image = "gbutton",
     .key = "select", .click = "select_profile"},
    {.kind = K::button, .name = "btn_9", .rect = {129, 66, 192, 48}, .image = "gbutton",
     .key = "create", .click = "show_create"},
    {.kind = K::list, .name = "list_1", .rect = {225, 130, 192, 48}, .colours = grey,
     .text_scale = 0.9f},
    {.kind = K::window, .name = "wnd_dconf", .rect = dialog, .image = "gwnd_conf",
     .key = "delete_profile", .caption_dy = 20},
    {.kind = K::memo, .name = "memo_dc", .rect = dialog_text, .colours = light, .text_scale = 0.9f},
    {.kind = K::button, .name = "btn_dok", .rect = dialog_left, .image = "gbutton", .key = "ok",
     .click = "confirm_delete"},
    {.kind = K::button, .name = "btn_dcancel", .rect = dialog_right, .image = "gbutton",
     .key = "cancel", .click = "cancel_delete"},
    {.kind = K::window, .name = "wnd_player", .rect = dialog, .image = "gwnd_conf",
     .key = "welcome", .text = "!", .caption_dy = 22, .frame = "new_player_keys"},
    {.kind = K::button, .name = "btn_10", .rect = {128, 224, 192, 48}, .image = "gbutton",
     .key = "ok", .click = "create_profile"},
    {.kind = K::text, .name = "text_3", .rect = {225, 92, 0, 0}, .key = "enter", .colours = light,
     .text_scale = 0.9f},
    {.kind = K::edit, .name = "edit_1", .rect = {128, 140, 192, 48}, .image = "gedit",
     .colours = plain_white},
    {.kind = K::window, .name = "wnd_limit", .rect = dialog, .image = "gwnd_conf",
     .key = "information", .caption_dy = 20},
    {.kind = K::memo, .name = "text_4", .rect = dialog_text, .key = "limit", .colours = light,
     .text_scale = 0.9f},
    {.kind = K::button, .name = "btn_11", .rect = {128, 224, 192, 48}, .image = "gbutton",
     .key = "ok", .click = "show_profiles"},
    {.kind = K::window, .name = "wnd_exists", .rect = dialog, .image = "gwnd_conf",
     .key = "information", .caption_dy = 20},
    {.kind = K::memo, .name = "text_5", .rect = dialog_text, .key = "exists", .colours = light,
     .text_scale = 0.9f},
    {.kind = K::button, .name = "btn_12", .rect = {128, 224, 192, 48}, .image = "gbutton",
     .key = "ok", .click = "show_create"},

    // Game bar, pause window and its confirmations.
    {.kind = K::window, .name = "wnd_game", .rect = {0, 640, W, 128}},
    {.kind = K::button, .name = "btn_14", .rect = {904, 15, 96, 96}, .image = "gbutton_b",
     .key = "menu", .click = "open_pause"},
    {.kind = K::button, .name = "btn_hint", .rect = {20, 15, 96, 96}, .image = "gbutton_cir",
     .key = "hint", .click = "use_hint", .draw = "hint_dial"},
    {.kind = K::window, .name = "wnd_pause", .rect = {342, 164, 340, 440}, .image = "gwnd_menu",
     .key = "pause", .caption_dy = 45},
    {.kind = K::button, .name = "btn_15", .rect = {58, 110, 224, 48}, .image = "gbutton_big",
     .key = "resume", .text_scale = 0.8f, .click = "resume_game"},
    {.kind = K::button, .name = "btn_16", .rect = {58, 170, 224, 36}, .image = "gbutton",
     .key = "options", .click = "open_options"},
    {.kind = K::button, .name = "btn_17", .rect = {58, 216, 224, 36}, .image = "gbutton",
     .key = "retry", .text_scale = 0.8f, .click = "ask_retry"},
    {.kind = K::button, .name = "btn_18", .rect = {58, 262, 224, 36}, .image = "gbutton",
     .key = "go_to_diary", .text_scale = 0.8f, .click = "pause_to_diary"},
    {.kind = K::button, .name = "btn_18a", .rect = {58, 308, 224, 36}, .image = "gbutton",
     .key = "main_menu", .text_scale = 0.8f, .click = "ask_main_menu"},
    {.kind = K::window, .name = "wnd_rconf", .rect = dialog, .image = "gwnd_conf", .key = "retry",
     .caption_dy = 20},
    {.kind = K::memo, .name = "memo_rc", .rect = dialog_text, .key = "restart_conf",
     .colours = light, .text_scale = 0.9f},
    {.kind = K::button, .name = "btn_rok", .rect = dialog_left, .image = "gbutton", .key = "ok",
     .click = "confirm_retry"},
    {.kind = K::button, .name = "btn_rcancel", .rect = dialog_right, .image = "gbutton",
     .key = "cancel", .click = "cancel_retry"},
    {.kind = K::window, .name = "wnd_qconf2", .rect = dialog, .image = "gwnd_conf",
     .key = "main_menu", .caption_dy = 20, .frame = "main_menu_dim"},
    {.kind = K::memo, .name = "memo_qc2", .rect = dialog_text, .key = "quit_conf", .colours = light,
     .text_scale = 0.9f},
    {.kind = K::button, .name = "btn_qok2", .rect = dialog_left, .image = "gbutton", .key = "ok",
     .click = "confirm_main_menu"},
    {.kind = K::button, .name = "btn_qcancel2", .rect = dialog_right, .image = "gbutton",
     .key = "cancel", .click = "cancel_main_menu"},

    // Diary and messages.
    {.kind = K::window, .name = "wnd_level", .rect = {0, 0, W, H}, .draw = "diary_frame"},
    {.kind = K::button, .name = "btn_13a", .rect = {416, 672, 192, 48}, .image = "gbutton_big",
     .key = "continue", .text_scale = 0.7f, .click = "diary_continue"},
    {.kind = K::window, .name = "wnd_mes", .rect = {257, 241, 510, 350}, .image = "note",
     .caption_dy = 60, .draw = "draw_message"},
    {.kind = K::memo, .name = "text_mes", .rect = note_text, .hidden = true, .colours = warm,
     .text_scale = 0.8f},
    {.kind = K::button, .name = "btn_mesok", .rect = {159, 260, 192, 48}, .image = "gbutton",
     .key = "ok", .click = "message_ok"},
    {.kind = K::window, .name = "wnd_mes2", .rect = {0, 0, W, H}, .fade_in_speed = 256,
     .fade_out_speed = 128, .draw = "draw_quick_message"},
    {.kind = K::memo, .name = "text_mes2", .rect = {512, 64, 0, 0}, .hidden = true, .colours = warm,
     .text_scale = 0.8f},
};

// These windows are created after the puzzle groups and so lie over the puzzle and demo windows,
// whereas those of the first table, the pause window and messages included, lie under them. Moving
// a row between the tables therefore changes what covers what. The table has to begin with a
// window: a control placed first would belong to the last puzzle's demo window. wnd_pskip has no
// controls, and its handler does all of its drawing. text_imes starts hidden and stays so when its
// window opens, until its visible flag is set.
const ElementRow after_puzzles[] = {
    {.kind = K::window, .name = "wnd_ho", .rect = {62, 34, 900, 700}, .draw = "closeup_frame"},
    {.kind = K::button, .name = "btn_closeho", .rect = {788, 64, 48, 48}, .image = "gclose",
     .text = "X", .click = "close_closeup"},
    {.kind = K::button, .name = "btn_helpho", .rect = {354, 676, 192, 48}, .image = "gbutton",
     .key = "hint", .click = "use_ho_hint", .draw = "ho_hint_dial"},
    {.kind = K::window, .name = "wnd_fclue", .rect = {257, 192, 510, 350}, .image = "note",
     .caption_dy = 60, .draw = "draw_clue"},
    {.kind = K::button, .name = "btn_fclueok", .rect = {159, 260, 192, 48}, .image = "gbutton",
     .key = "ok", .click = "clue_ok"},
    {.kind = K::window, .name = "wnd_pskip", .rect = {0, 0, W, H}, .draw = "skip_frame"},
    {.kind = K::window, .name = "wnd_imes", .rect = {257, 192, 510, 350}, .image = "note",
     .caption_dy = 60, .draw = "draw_note"},
    {.kind = K::memo, .name = "text_imes", .rect = note_text, .hidden = true, .colours = warm,
     .text_scale = 0.8f},
};
// clang-format on

constexpr std::array<const char*, 12> puzzles = {"trans", "osafe", "luk",     "unlock",
                                                 "tent",  "photo", "bottle2", "statue",
                                                 "maze",  "lazer", "map2",    "micro1"};

}  // namespace

// The first row must be a window, since the controls after it take it as their owner. It is also
// element 0, the one find_element falls back on for an unknown name; here that is wnd_menu.
std::span<const ElementRow> screens_before_puzzles() {
    // The span takes its length from the array, so a new row needs no count changed, and it stays
    // valid because the table lasts for the whole run.
    return before_puzzles;
}
std::span<const ElementRow> screens_after_puzzles() {
    return after_puzzles;
}
// A name's place gives its puzzle number, counted from 1: "trans" is 1 and "lazer" is 10. Moving a
// name changes the numbers in its group's button names, and renaming one changes its window names
// and its puzzle_frame_ handler. "lazer" is also compared in create_puzzle_group to choose the
// ending, so it has to be spelled the same there.
std::span<const char* const> puzzle_names() {
    // The array's size is written out as 12 and must match the names. A larger size would leave
    // null pointers at the end, which build_screens would then try to turn into strings.
    return puzzles;
}

}  // namespace gui
