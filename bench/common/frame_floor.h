#pragma once
// What the frame benchmarks share: a frame's thread CPU time, the floor frame each frame is
// measured against, and under callgrind the counting of the timed frames only.
#include <string>
#include <vector>

#include "engine/texture.h"

namespace bench {

double thread_seconds();
double median(std::vector<double> values);

// Under callgrind ("--callgrind"), counting is switched on for the timed frames only, and the
// counts are dumped after each one under its name, for the scripts in bench/ to add up.
void set_callgrind(bool on);
void collect(bool on, const std::string& dump_name = {});

// One frame of the floor, drawn between two of the game's frames: the game clears the screen
// at the start of its next frame, so what the floor draws never shows. A floor frame is the
// least a frame can cost on the software renderer: one 1024 x 768 alpha-blended picture drawn
// over the screen, a typical picture in that two thirds of it are opaque and a third half
// transparent (about 17 instructions a pixel, where an opaque copy without blending costs 1.3).
class Floor {
public:
    // Seconds of the frame; under callgrind dumped as "floor".
    double run();

private:
    engine::Texture* texture_ = nullptr;
};

}  // namespace bench
