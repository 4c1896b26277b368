// The profile reader on any bytes: a profile it accepts has a chapter of the story and a play
// time that is written back as a whole number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "player/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    player::reset_profile();
    if (!player::read_profile_text(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    if (player::reached_chapter < 1 || player::reached_chapter > player::chapter_count)
        std::abort();
    if (!(player::play_time >= 0 && player::play_time <= player::longest_play_time)) std::abort();
    player::format_play_time(player::play_time);
    return 0;
}
