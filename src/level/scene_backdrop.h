#pragma once
// What lies behind and over a scene's objects: its background picture brought to life with
// water, a waterfall, smoke, swaying palms, fires, glows, a pulsing light and a turning
// portal, dust, drips and sparks, and a faint orange light flickering over every scene, with
// the cold glimmer of the beacon's lens. All of it is decoration, except that the eighth
// scene's fountain falls silent while its drained basin shows.
namespace level {

// The background and ambience of the level's scene; before the scene's objects.
void scene_backdrop();
// The flicker over the whole screen, and the beacon's glimmer over its lamp; after the
// scene's objects, under the windows.
void light_flicker();

}  // namespace level
