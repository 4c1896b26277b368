/*
 * Writes perf's enable and disable commands to one fifo and blocks on the other for the reply.
 */
#include "perf_control.h"

#include <fcntl.h>
#include <unistd.h>

namespace bench {

bool PerfControl::open(const std::string& fifos) {
    const std::size_t comma = fifos.find(',');
    if (comma == std::string::npos) return false;
    // Opening one end of a fifo blocks until the other end is opened, so this waits for perf.
    control_ = ::open(fifos.substr(0, comma).c_str(), O_WRONLY);
    ack_ = ::open(fifos.substr(comma + 1).c_str(), O_RDONLY);
    return control_ >= 0 && ack_ >= 0;
}

void PerfControl::sample(long frame, bool on) {
    if (frames.holds(frame)) set_sampling(on);
}

void PerfControl::set_sampling(bool on) {
    // Without an open control fifo this does nothing, and repeated requests send no command.
    if (control_ < 0 || on == sampling_) return;
    const char* command = on ? "enable\n" : "disable\n";
    if (write(control_, command, std::char_traits<char>::length(command)) < 0) return;
    sampling_ = on;
    char answer[8];
    if (read(ack_, answer, sizeof answer) < 0) return;
}

}  // namespace bench
