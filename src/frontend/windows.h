#pragma once
// Opening and closing the front-end's windows by name; the GUI fades them in and out.
#include <cmath>

#include "gui/element_list.h"

namespace frontend {

inline void show_window(const char* name) {
    gui::element_named(name).show = true;
}
inline void hide_window(const char* name) {
    gui::element_named(name).show = false;
}
inline bool window_shown(const char* name) {
    return gui::element_named(name).show;
}
// The window's opacity rounded to a whole number, 0 to 255.
inline int window_alpha(const char* name) {
    return static_cast<int>(std::nearbyint(gui::element_named(name).opacity));
}

}  // namespace frontend
