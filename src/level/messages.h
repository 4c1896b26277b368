#pragma once
// The scene's four message windows: story messages that freeze the scene until confirmed,
// quick messages in a band at the top that go by themselves, tutorial notes, and the
// found-clue window after a completed close-up.
#include <string>

namespace level {

// The text of `key` on "wnd_mes", freezing the scene, unless the text is "0", the scene is
// frozen already or a story message is up.
void show_story_message(const std::string& key);
// The key (with "#1" or "#2" for variants 1 and 2) in the band of "wnd_mes2"; a band that
// is up starts again. Nothing when the text is "0" or the scene is frozen.
void show_quick_message(const std::string& key, int variant);
// A tutorial note: the text of `key` on "wnd_imes", unless a note is already up. It neither
// freezes the scene nor plays a sound.
void show_note(const std::string& key);
void hide_note();
// A window opened over a note puts it away at once: a note fading out would show through.
void put_away_note();

// The buttons of "wnd_mes" and "wnd_fclue".
void message_ok();
void clue_ok();

// Drawing of the four windows, run by the GUI while their window is on screen.
void draw_message();
void draw_quick_message();
void draw_note();
void draw_clue();

}  // namespace level
