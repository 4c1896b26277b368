#pragma once
// What lies behind and over a scene's objects: its background picture brought to life with
// water, a waterfall, smoke, swaying palms, fires, glows, a pulsing light and a turning
// portal, and a faint orange light flickering over every scene. All of it is decoration,
// except that the eighth scene's fountain falls silent while its drained basin shows.
namespace level {

// The background and ambience of the level's scene; before the scene's objects.
void scene_backdrop();
// The flicker over the whole screen; after the scene's objects, under the windows.
void light_flicker();

}  // namespace level
