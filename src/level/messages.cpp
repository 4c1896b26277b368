#include "level/messages.h"

#include "core/scene_still.h"
#include "gui/element_list.h"
#include "player/profile.h"
#include "resources/loc_tables.h"
#include "resources/sounds.h"

namespace level {

namespace {

// "0" is the text of a key that has no message.
constexpr std::string_view no_message = "0";

bool on_screen(const char* window) {
    return gui::element_named(window).opacity > 0;
}

const std::string& text_of(const std::string& key) {
    return resources::loc_strings.Get(key);
}

}  // namespace

void show_story_message(const std::string& key) {
    const std::string& text = text_of(key);
    if (text == no_message || core::scene_frozen || on_screen("wnd_mes")) return;
    core::scene_frozen = true;
    gui::element_named("text_mes").caption = text;
    gui::element_named("wnd_mes").show = true;
    gui::element_named("wnd_game").show = false;
    resources::sounds.PlaySound("info", false);
}

void show_quick_message(const std::string& key, int variant) {
    if (text_of(key) == no_message || core::scene_frozen) return;
    // A band on screen starts again; the timer also ran while an old band faded out, so
    // every message restarts it.
    gui::ielement& band = gui::element_named("wnd_mes2");
    band.opacity = 0;
    band.timer = 0;
    std::string shown_key = key;
    if (variant == 1) shown_key += "#1";
    if (variant == 2) shown_key += "#2";
    gui::element_named("text_mes2").caption = shown_key;
    band.show = true;
    resources::sounds.PlaySound("info", false);
}

void show_note(const std::string& key) {
    if (on_screen("wnd_imes")) return;
    gui::element_named("text_imes").caption = text_of(key);
    gui::element_named("wnd_imes").show = true;
}

void hide_note() {
    gui::element_named("wnd_imes").show = false;
}

void put_away_note() {
    gui::ielement& note = gui::element_named("wnd_imes");
    note.show = false;
    note.opacity = 0;
}

void message_ok() {
    core::scene_frozen = false;
    gui::element_named("wnd_game").show = true;
    gui::ielement& window = gui::element_named("wnd_mes");
    window.show = false;
    // The knocking at the start of the second scene is a dialogue of two lines.
    if (gui::element_named("text_mes").caption == text_of("scene2_start1")) {
        window.opacity = 0;
        show_story_message("scene2_start2");
    }
}

void clue_ok() {
    core::scene_frozen = false;
    gui::element_named("wnd_game").show = true;
    gui::element_named("wnd_fclue").show = false;
    if (!player::hint3_shown) {
        player::hint3_shown = true;
        gui::element_named("wnd_imes").opacity = 0;
        show_note("hint3");
    }
}

}  // namespace level
