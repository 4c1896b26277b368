#pragma once
// The one list of GUI elements, in creation order, and the state the whole GUI shares.
#include <memory>
#include <string>
#include <vector>

#include "gui/elements.h"
#include "gui/handlers.h"

namespace resources {
class TAsphyreFonts;
}

namespace gui {

// Owns every element for the whole run; nothing is removed.
extern std::vector<std::unique_ptr<ielement>> element_list;
// The window that newly created controls belong to.
extern int current_window;

// The frame's input, stored once per update.
extern int gui_mouse_x;
extern int gui_mouse_y;
extern bool gui_clicked;
extern bool gui_held;
extern float gui_frame_factor;

// Every element writes with font gui_font of gui_fonts.
extern resources::TAsphyreFonts* gui_fonts;
extern int gui_font;
extern int default_fade_speed;  // opacity per second
// Called when a button becomes hovered, and before any control reacts to a click.
extern Handler on_hover;
extern Handler on_any_click;

// Appends an element; the caller then sets its further fields.
template <class T>
T& add_element(std::unique_ptr<T> element) {
    T& added = *element;
    element_list.push_back(std::move(element));
    return added;
}

// Makes the last element, a window just appended, the owner of the controls created next.
void set_current_window();
// The index of the last element of that exact name; 0, the first element, when none has it.
int find_element(const std::string& name);
// The element find_element gives; the list must not be empty.
ielement& element_named(const std::string& name);
// The same when it is of class T, else nullptr.
template <class T>
T* element_as(const std::string& name) {
    return dynamic_cast<T*>(&element_named(name));
}

void set_gui_input(int mouse_x, int mouse_y, bool clicked, bool held, float frame_factor);
// Runs and draws every element once, in list order, so later windows lie over earlier ones.
// The elements before `cover`, a window that covers the whole screen, run undrawn.
void draw_all_elements(const ielement* cover = nullptr);

}  // namespace gui
