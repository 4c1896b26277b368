#pragma once
#include <string>

// Where the game reads its data and keeps the player's files.
namespace core {

// "data/" beside the program, so the game starts from any working directory.
extern std::string data_folder;
// The per-user folder: application data, "Corvalune Games/", "Quillmoor/".
extern std::string user_folder;
extern std::string game_title;

// The logical screen every position is measured in.
extern int screen_width;
extern int screen_height;

}  // namespace core
