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

}  // namespace level
