/*
 * Defines the shared folders and title, empty at first, and the screen size.
 */
#include "core/paths.h"

namespace core {

std::string data_folder;
std::string user_folder;
std::string game_title;
int screen_width = 1024;
int screen_height = 768;

}  // namespace core
