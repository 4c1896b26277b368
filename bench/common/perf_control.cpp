#include "perf_control.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

namespace bench {

bool PerfControl::open(const std::string& fifos) {
    const std::size_t comma = fifos.find(',');
    if (comma == std::string::npos) return false;
    control_ = ::open(fifos.substr(0, comma).c_str(), O_WRONLY);
    ack_ = ::open(fifos.substr(comma + 1).c_str(), O_RDONLY);
    return control_ >= 0 && ack_ >= 0;
}

bool PerfControl::set_frames(const std::string& list) {
    std::istringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        long first = 0, last = 0;
        char dash = 0;
        std::istringstream range(item);
        if (!(range >> first)) return false;
        last = range >> dash >> last && dash == '-' ? last : first;
        if (last < first) return false;
        ranges_.push_back({first, last});
    }
    return !ranges_.empty();
}

void PerfControl::sample(long frame, bool on) {
    if (chosen(frame)) set_sampling(on);
}

void PerfControl::set_sampling(bool on) {
    if (control_ < 0 || on == sampling_) return;
    const char* command = on ? "enable\n" : "disable\n";
    if (write(control_, command, std::char_traits<char>::length(command)) < 0) return;
    sampling_ = on;
    char answer[8];
    if (read(ack_, answer, sizeof answer) < 0) return;
}

bool PerfControl::chosen(long frame) const {
    return std::any_of(ranges_.begin(), ranges_.end(), [frame](const auto& range) {
        return frame >= range.first && frame <= range.second;
    });
}

}  // namespace bench
