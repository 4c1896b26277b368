// Every handler the screens attach by name, and every one the frame loop calls by name, has
// a procedure registered behind it once the game has loaded: an unregistered name would do
// nothing, silently.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "gui/element_list.h"
#include "gui/handlers.h"
#include "harness/headless_game.h"

namespace {

// Called by name from the frame loop and the loading stage.
const char* const called_by_name[] = {
    "hint_frame",    "scene_backdrop", "search_frame",         "quest_frame",
    "light_flicker", "draw_trail",     "draw_menu_background", "ensure_profile",
    "read_options",  "back_to_menu",   "hover_sound",
};

std::set<std::string> attached_names() {
    std::set<std::string> names(std::begin(called_by_name), std::end(called_by_name));
    for (const auto& element : gui::element_list) {
        for (const gui::Handler* handler :
             {&element->on_click, &element->on_frame, &element->on_draw}) {
            if (*handler && !handler->name().empty()) names.insert(handler->name());
        }
    }
    return names;
}

TEST(Handlers, EveryNameAttachedIsRegistered) {
    harness::HeadlessGame game;
    std::set<std::string> unregistered;
    std::set<std::string> attached;
    game.run([&](long) {
        if (gui::element_list.empty()) return true;
        attached = attached_names();
        for (const std::string& name : attached) {
            if (!gui::Handler::named(name).registered()) unregistered.insert(name);
        }
        return false;
    });
    ASSERT_FALSE(attached.empty());
    EXPECT_TRUE(unregistered.empty()) << "not registered: " << *unregistered.begin();
}

}  // namespace
