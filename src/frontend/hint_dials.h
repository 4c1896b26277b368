#pragma once
// The recharge displays of the two hint buttons: the scene hint's gears and dial, and the
// close-up hint's filling bar. A hint recharges in 70 seconds.
namespace frontend {

extern float gear_angle;  // degrees

// Draw handler of "btn_hint", after the button's picture.
void hint_dial();
// Draw handler of "btn_helpho".
void ho_hint_dial();

}  // namespace frontend
