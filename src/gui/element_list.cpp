/*
 * Holds the elements and the shared input, and runs one frame over them. set_gui_input has to come
 * first in a frame, since the elements read the mouse and the frame factor from here while
 * draw_all_elements runs. Windows stand before their controls in the list, so a control copies an
 * opacity that has already had this frame's fade.
 */
#include "gui/element_list.h"

#include "engine/draw2d.h"

namespace gui {

std::vector<std::unique_ptr<ielement>> element_list;
int current_window = 0;

int gui_mouse_x = 0;
int gui_mouse_y = 0;
bool gui_clicked = false;
bool gui_held = false;
float gui_frame_factor = 0;

resources::TAsphyreFonts* gui_fonts = nullptr;
int gui_font = 0;
int default_fade_speed = 256;
Handler on_hover;
Handler on_any_click;

void set_current_window() {
    current_window = static_cast<int>(element_list.size()) - 1;
}

int find_element(const std::string& name) {
    for (int i = static_cast<int>(element_list.size()) - 1; i >= 0; --i) {
        if (element_list[static_cast<size_t>(i)]->name == name) return i;
    }
    return 0;
}

ielement& element_named(const std::string& name) {
    return *element_list[static_cast<size_t>(find_element(name))];
}

void set_gui_input(int mouse_x, int mouse_y, bool clicked, bool held, float frame_factor) {
    gui_mouse_x = mouse_x;
    gui_mouse_y = mouse_y;
    gui_clicked = clicked;
    gui_held = held;
    gui_frame_factor = frame_factor;
}

void draw_all_elements(const ielement* cover) {
    // The cover must be in the list: reaching it is what turns the drawing on again.
    if (cover) engine::set_screen_drawing_hidden(true);
    // By index: handlers run inside and may look elements up.
    for (size_t i = 0; i < element_list.size(); ++i) {
        ielement& element = *element_list[i];
        if (&element == cover) engine::set_screen_drawing_hidden(false);
        if (!element.is_control) {
            // A closed window has to be made visible here, because its process returns at once
            // while it is not, and the fade-in would never start.
            if (element.show) element.visible = true;
            element.process();
            continue;
        }
        const ielement& window = *element_list[static_cast<size_t>(element.owner)];
        element.opacity = window.opacity;
        if (window.visible) element.process();
    }
}

}  // namespace gui
