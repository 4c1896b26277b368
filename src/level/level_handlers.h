#pragma once

namespace level {

// Puts the level's procedures behind the handler names the screens were built with.
void register_level_handlers();

}  // namespace level
