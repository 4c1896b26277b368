#pragma once
#include <string>

namespace level {

// A tutorial note: the text of `key` on "wnd_imes", unless a note is already up. It neither
// freezes the scene nor plays a sound.
void show_note(const std::string& key);
void hide_note();

}  // namespace level
