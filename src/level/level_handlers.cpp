/*
 * Ties handler names, given as strings, to the level's functions, so that screens can refer to
 * them by name.
 */
#include "level/level_handlers.h"

#include "gui/handlers.h"
#include "level/closeup_window.h"
#include "level/hints.h"
#include "level/messages.h"
#include "level/quest_frame.h"
#include "level/scene_backdrop.h"
#include "level/search_frame.h"
#include "level/skip_charge.h"
#include "level/trail.h"

namespace level {

// The compiler cannot check these strings: a renamed handler must be changed here and wherever a
// screen uses the name.
void register_level_handlers() {
    gui::register_handler("draw_message", draw_message);
    gui::register_handler("draw_quick_message", draw_quick_message);
    gui::register_handler("draw_note", draw_note);
    gui::register_handler("draw_clue", draw_clue);
    gui::register_handler("message_ok", message_ok);
    gui::register_handler("clue_ok", clue_ok);
    gui::register_handler("quest_frame", quest_frame);
    gui::register_handler("scene_backdrop", scene_backdrop);
    gui::register_handler("light_flicker", light_flicker);
    gui::register_handler("search_frame", search_frame);
    gui::register_handler("closeup_frame", closeup_frame);
    gui::register_handler("close_closeup", close_closeup);
    gui::register_handler("hint_frame", hint_frame);
    gui::register_handler("use_hint", use_hint);
    // ho_hint_frame has no name here because the close-up window runs it directly each frame.
    gui::register_handler("use_ho_hint", use_ho_hint);
    gui::register_handler("skip_frame", skip_frame);
    // The name differs from the function: screens say "draw_trail", the code says trail_frame.
    gui::register_handler("draw_trail", trail_frame);
}

}  // namespace level
