/*
 * Parses comma-separated frame numbers and ranges into pairs, then looks a frame up by testing the
 * pairs in turn.
 */
#include "frame_list.h"

#include <algorithm>
#include <sstream>

namespace bench {

bool FrameList::parse(const std::string& list) {
    std::istringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        long first = 0, last = 0;
        char dash = 0;
        std::istringstream range(item);
        if (!(range >> first)) return false;
        // A lone number becomes a range of one: "4053" is held as 4053 to 4053, and both ends
        // count as inside.
        last = range >> dash >> last && dash == '-' ? last : first;
        if (last < first) return false;
        ranges_.push_back({first, last});
    }
    return !ranges_.empty();
}

bool FrameList::holds(long frame) const {
    return std::any_of(ranges_.begin(), ranges_.end(), [frame](const auto& range) {
        return frame >= range.first && frame <= range.second;
    });
}

}  // namespace bench
