#include "level/closeup_window.h"

#include "core/scene_still.h"
#include "gui/element_list.h"
#include "resources/sounds.h"

namespace level {

void open_closeup_window() {
    gui::ielement& closeup = gui::element_named("wnd_ho");
    if (!closeup.visible) resources::sounds.PlaySound("zoomed_ho_click", false);
    core::scene_frozen = true;
    closeup.show = true;
    gui::element_named("wnd_game").show = false;
    gui::element_named("wnd_mes").show = false;
}

}  // namespace level
