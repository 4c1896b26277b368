// The options file's reader on any bytes: whatever it reads lies in range, and a name it
// keeps can be part of a path.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "player/options_file.h"
#include "player/profile_name.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const player::OptionsRead read =
        player::parse_options(std::string_view(reinterpret_cast<const char*>(data), size));
    for (double bar : {read.music_bar, read.sound_bar}) {
        if (!(bar >= 0 && bar <= player::bar_limit)) std::abort();
    }
    if (!read.profile_name.empty() && !player::plain_profile_name(read.profile_name)) std::abort();
    return 0;
}
