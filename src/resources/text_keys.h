#pragma once
// The names of the text keys the game looks up in "text/strings.cfg" and
// "text/inventory.cfg". The game's own lookups and the data checker both build keys here, so
// that what the checker asks of the data is what the game will ask for.
#include <span>
#include <string>
#include <string_view>

namespace resources {

// Keys looked up by a fixed name, beside the captions of the screen table. A new on-screen
// message with a key of its own goes into this list (text_keys.cpp). Keys built from a scene,
// a chapter or a number are made by the functions below instead.
std::span<const std::string_view> fixed_text_keys();

// The story message that opens a scene: "sceneN_start", and for the second scene the first
// line of its knocking dialogue.
std::string start_message_key(std::string_view scene);
// The story message when the search begins, after the puzzle.
std::string search_start_key(std::string_view scene);
// The one caption of the search list in the scenes that show no names.
std::string search_caption_key(std::string_view scene);
// "sceneN_NAME": an object's comment in the strings, an item's name in the inventory table.
std::string object_key(std::string_view scene, std::string_view name);
// The note that explains the scene's puzzle.
std::string puzzle_help_key(std::string_view scene, std::string_view puzzle);
// A rule's message; once the target has what it needs, the message's "_end" form.
std::string rule_message_key(std::string_view message, bool done);

// A wrong use of an item shows one of these, "wrong1" to "wrong5".
constexpr int wrong_use_messages = 5;
std::string wrong_use_key(int n);

// The diary's title and page text of a chapter: "epN" and "pageN".
std::string diary_title_key(int chapter);
std::string diary_page_key(int chapter);

}  // namespace resources
