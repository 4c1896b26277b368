#pragma once
// The pieces the scenes' backdrops are made of.
namespace level {

// 128 one-pixel rows of "water" rippling sideways, top-left at (x0, y0).
void draw_water(float x0, float y0);
// 300 rows of "wfall" flowing down with a slight wobble, and the splash at its foot.
void draw_waterfall(float x0, float y0);

// The fire of the first scene; its quest value slows the bursts and lifts the flames.
void scene1_fire(float x, float y, int q);
void side_fire(float x, float y);
void scene4_fires();
void scene2_glows(float x, float y);
void scene5_glows(float x, float y);
void portal_sparkles();
// Dust in the study's lamplight, the crackle at the laboratory's coil.
void study_dust();
void coil_sparks();
// The cold great lamp's glimmer over its lens; drawn over the scene's objects.
void beacon_glimmer();
// Drops falling from the cellar's shelves and ledge, and the rings where they land.
void cellar_drips();

}  // namespace level
