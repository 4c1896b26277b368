#pragma once

namespace frontend {

// Puts the menus' procedures behind the handler names the screens were built with, and
// behind the names the frame loop calls. Runs before the loading stage builds the screens.
void register_frontend_handlers();

}  // namespace frontend
