#include "level/messages.h"

#include "gui/element_list.h"
#include "resources/loc_tables.h"

namespace level {

void show_note(const std::string& key) {
    gui::ielement& note = gui::element_named("wnd_imes");
    if (note.visible) return;
    gui::element_named("text_imes").caption = resources::loc_strings.Get(key);
    note.show = true;
}

void hide_note() { gui::element_named("wnd_imes").show = false; }

}  // namespace level
