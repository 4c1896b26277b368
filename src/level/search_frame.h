#pragma once
// The scene-wide search: the objects hidden in the scene picture, the list panel naming the
// ones to find, and the switch to the guiding trail once all of them are found.
#include <string>

namespace level {

// Whether the search list of the scene names its objects, or shows one caption instead;
// the tenth scene does neither.
bool search_shows_names(const std::string& scene);
bool search_shows_caption(const std::string& scene);

// One frame of "ispy" mode: draws the search objects, the quest objects and the list,
// finds clicked objects and flies them into the list.
void search_frame();

}  // namespace level
