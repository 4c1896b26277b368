#pragma once
// Every text key the game will look up, with what asks for it: the fixed keys and captions,
// the diary's keys of each chapter, and what a scene's level file, quest rules, puzzle and
// start make it look up. The data checker asks the data for exactly these.
#include <span>
#include <string>
#include <vector>

namespace app {

enum class TextTable { strings, inventory };

struct NeededText {
    TextTable table = TextTable::strings;
    std::string key;
    std::string use;  // what shows it, for messages
};

// An object as a level file places it.
struct PlacedObject {
    std::string name;
    std::string state;
    bool quest = false;  // of the quest table, else of the search table
};

// Looked up wherever the game is: the fixed keys, the screens' captions and the messages of
// a wrong use.
std::vector<NeededText> fixed_texts();
// The diary's title and page of chapter n.
std::vector<NeededText> chapter_texts(int chapter);
// What scene n (1 to 12) looks up with these objects: its start and search messages, the
// comments of everything that can stand in the scene with something to say, the names of
// everything that can come into the bar, the search list's names or caption, the messages of
// its rules and the help of its puzzle. The objects that rules and the puzzle make are
// followed from the level file's.
std::vector<NeededText> scene_texts(int scene, std::span<const PlacedObject> objects);

}  // namespace app
