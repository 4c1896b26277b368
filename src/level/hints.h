#pragma once
// The two hint buttons: the scene's "btn_hint" points at one thing to do next, the
// close-up's "btn_helpho" at one listed entry. Each recharges in 70 seconds of real time.
namespace level {

// The scene hint's recharge, first in every frame of the scene.
void hint_frame();
// The click handler of "btn_hint".
void use_hint();
// The close-up hint's recharge, run by the close-up window each frame.
void ho_hint_frame();
// The click handler of "btn_helpho".
void use_ho_hint();

// The burst of light over a button that has charged again (screen rectangle).
void recharge_burst(float x, float y, float w, float h);

}  // namespace level
