/*
 * Turns table rows into GUI elements and appends them to the element list. Each row passes through
 * make_element, which builds the right class, and create, which fills in the fields common to all
 * classes. The tables before and after the puzzles surround one generated group of windows per
 * puzzle, and this order is also the drawing order. Captions are looked up once, while the
 * elements are built, so the localised strings have to be loaded beforehand.
 */
#include "gui/screen_definitions.h"

#include <memory>
#include <string>

#include "gui/element_list.h"
#include "gui/elements.h"
#include "gui/screen_table.h"
#include "resources/fonts.h"
#include "resources/loc_tables.h"

namespace gui {

namespace {

// A null name gives a handler that tests as false. A name without a procedure gives one that tests
// as true and does nothing when called.
Handler handler_of(const char* name) {
    return name ? Handler::named(name) : Handler();
}

// The localised string, if the row has a key, followed by the literal text: key "welcome" with
// text "!" gives the translated word and an exclamation mark.
std::string caption_of(const ElementRow& row) {
    std::string caption = row.key ? resources::loc_strings.Get(row.key) : std::string();
    return caption + row.text;
}

// The colour fields are declared separately in each text class, not in ielement, hence a template.
template <class T>
void set_text_colours(T& element, const ElementRow& row) {
    element.colour_top = row.colours.top;
    element.colour_bottom = row.colours.bottom;
}

template <class T>
void set_text_look(T& element, const ElementRow& row) {
    set_text_colours(element, row);
    element.text_scale = row.text_scale;
}

template <class T>
std::unique_ptr<T> make(const ElementRow& row) {
    // Windows start closed unless the row says shown, controls start visible unless it says
    // hidden. Even a shown window begins at opacity 0 and fades in.
    const bool visible = row.kind == ElementClass::window ? row.shown : !row.hidden;
    return std::make_unique<T>(row.name, row.rect.x, row.rect.y, row.rect.w, row.rect.h,
                               caption_of(row), visible);
}

std::unique_ptr<ielement> make_element(const ElementRow& row) {
    switch (row.kind) {
        case ElementClass::window: {
            auto window = make<iwindow>(row);
            window->caption_dy = row.caption_dy;
            window->show = row.shown;
            return window;
        }
        case ElementClass::button: {
            auto button = make<ibutton>(row);
            set_text_look(*button, row);
            return button;
        }
        case ElementClass::text: {
            auto text = make<itext>(row);
            set_text_look(*text, row);
            return text;
        }
        case ElementClass::memo: {
            auto memo = make<imemo>(row);
            set_text_look(*memo, row);
            return memo;
        }
        case ElementClass::bar: {
            auto bar = make<ibar>(row);
            bar->thumb_image = row.part_image;
            return bar;
        }
        case ElementClass::check: {
            auto check = make<icheck>(row);
            check->tick_image = row.part_image;
            set_text_look(*check, row);
            return check;
        }
        case ElementClass::list: {
            auto list = make<ilist>(row);
            set_text_look(*list, row);
            return list;
        }
        case ElementClass::edit: {
            // An edit has no text_scale, so it takes the colours alone. Its constructor also
            // starts the engine's text input.
            auto edit = make<iedit>(row);
            set_text_colours(*edit, row);
            return edit;
        }
    }
    // A new kind needs its own case above: create hands the result to add_element, which
    // dereferences it.
    return nullptr;
}

void create(const ElementRow& row) {
    ielement& element = add_element(make_element(row));
    element.image = row.image;
    element.fade_in_speed = row.fade_in_speed;
    element.fade_out_speed = row.fade_out_speed;
    element.on_click = handler_of(row.click);
    element.on_frame = handler_of(row.frame);
    element.on_draw = handler_of(row.draw);
    // Done after the append, because the last index is taken. A window that lands at index 5
    // becomes owner 5 of every control created until the next window, so a window's row must come
    // directly before those of its controls.
    if (row.kind == ElementClass::window) set_current_window();
}

void create_all(std::span<const ElementRow> rows) {
    for (const ElementRow& row : rows)
        create(row);
}

// The first puzzle's close and continue buttons carry no number. The lazer puzzle's picture
// window plays the game's ending instead, and its continue button leads to the main menu.
void create_puzzle_group(int n, const std::string& puzzle) {
    // For puzzle 2, "osafe", the windows are puz_q_osafe and demo_osafe and the buttons btn_i2,
    // btn_close2 and btn_cdemo2. For puzzle 1 the buttons are btn_i1, btn_close and btn_cdemo.
    const std::string number = std::to_string(n);
    const std::string suffix = n == 1 ? "" : number;
    const bool ending = puzzle == "lazer";
    const std::string window = "puz_q_" + puzzle;
    const std::string frame_handler = "puzzle_frame_" + puzzle;
    const std::string help = "btn_i" + number;
    const std::string close = "btn_close" + suffix;
    const std::string demo = "demo_" + puzzle;
    const std::string next = "btn_cdemo" + suffix;

    // The rows point into the strings above, which need to last only until create returns, as the
    // element and its handlers keep copies.
    create({.kind = ElementClass::window,
            .name = window.c_str(),
            .rect = {162, 34, 700, 700},
            .image = "gwnd_puz",
            .draw = frame_handler.c_str()});
    create({.kind = ElementClass::button,
            .name = help.c_str(),
            .rect = {572, 32, 48, 48},
            .image = "ghelp",
            .text = "?",
            .click = "puzzle_help"});
    create({.kind = ElementClass::button,
            .name = close.c_str(),
            .rect = {620, 32, 48, 48},
            .image = "gclose",
            .text = "X",
            .click = "puzzle_close"});
    create({.kind = ElementClass::window,
            .name = demo.c_str(),
            .rect = {0, 0, 1024, 768},
            .frame = ending ? "ending_frame" : "demo_frame"});
    // Opening the window does not bring this button up; its own visible flag has to be set for
    // that.
    create({.kind = ElementClass::button,
            .name = next.c_str(),
            .rect = {416, 678, 192, 48},
            .image = "gbutton",
            .key = ending ? "main_menu" : "continue",
            .hidden = true,
            .click = ending ? "ending_continue" : "demo_continue"});
}

void apply_gui_settings() {
    gui_fonts = &resources::fonts;
    gui_font = resources::font_1;
    on_any_click = Handler();
    on_hover = Handler::named("hover_sound");
}

}  // namespace

// Runs once: a second call would append every element again, and lookups by name would then find
// the new copies.
void build_screens() {
    apply_gui_settings();
    create_all(screens_before_puzzles());
    int n = 1;
    for (const char* puzzle : puzzle_names())
        create_puzzle_group(n++, puzzle);
    create_all(screens_after_puzzles());
}

}  // namespace gui
