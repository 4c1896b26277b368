#pragma once

namespace app {

// Hands the load, update, draw and exit callbacks to the engine.
void register_callbacks();

}  // namespace app
