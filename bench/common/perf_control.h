#pragma once
// Switches perf's sampling on and off through its control fifo (perf record started with
// --delay=-1 and --control=fifo:CTL,ACK), so that a profile holds only the chosen frames.
#include <string>

#include "frame_list.h"

namespace bench {

class PerfControl {
public:
    // "CTL,ACK": the two fifos; false when they do not open.
    bool open(const std::string& fifos);
    // The frames sampled.
    FrameList frames;
    // Sampling on or off around a frame of the list; nothing for another frame.
    void sample(long frame, bool on);
    // Sampling on or off, waiting for perf's answer so that the sampled span is the caller's.
    void set_sampling(bool on);

private:
    int control_ = -1;
    int ack_ = -1;
    bool sampling_ = false;
};

}  // namespace bench
