#include "level/level_handlers.h"

#include "gui/handlers.h"
#include "level/messages.h"
#include "level/quest_frame.h"

namespace level {

void register_level_handlers() {
    gui::register_handler("draw_message", draw_message);
    gui::register_handler("draw_quick_message", draw_quick_message);
    gui::register_handler("draw_note", draw_note);
    gui::register_handler("draw_clue", draw_clue);
    gui::register_handler("message_ok", message_ok);
    gui::register_handler("clue_ok", clue_ok);
    gui::register_handler("quest_frame", quest_frame);
}

}  // namespace level
