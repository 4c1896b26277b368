#pragma once
// The scene-wide search: the objects hidden in the scene picture, the list panel naming the
// ones to find, and the switch to the guiding trail once all of them are found.
namespace level {

// One frame of "ispy" mode: draws the search objects, the quest objects and the list,
// finds clicked objects and flies them into the list.
void search_frame();

}  // namespace level
