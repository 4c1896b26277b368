#pragma once
// A scene in "quest" or "trail" mode, once a frame: the scene's objects, the inventory bar,
// and everything the player does with them.
namespace level {

// Draws the bar, the search objects that still lie in the scene and the quest objects, then
// (in "quest" mode, while the bar is up) lets the player pick up, carry, use and look at them.
// In "trail" mode only the close-up spots still react.
void quest_frame();
// Opens the hidden-object close-up of the quest object at `index`.
void open_closeup(int index);

// The second pass of quest_frame: the interaction with every quest object in table order.
void quest_interaction();

}  // namespace level
