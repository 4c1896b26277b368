/*
 * Declares the frame's two halves: update_callback sets time and input, draw_callback uses them.
 */
#pragma once

namespace app {

void update_callback(double elapsed_ms);
void draw_callback();

}  // namespace app
