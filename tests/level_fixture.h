#pragma once
// The fixture scenes of tests/fixtures/level_data: level files and close-up lists, with tiny
// pictures for "scene1", "scene2" and "scene10".
#include <functional>
#include <map>
#include <string>

#include "harness/headless_game.h"

namespace level_fixture {

// Scene 1 played a little, as its saved level file: the key q_key (at 500 in the data
// folder's) is in the inventory at 555, the door open, the cup found.
extern const char* const played_scene1;

// The fixture's own folder, ending in '/'.
std::string fixture_folder();

// Points the level object at a copy of the fixture's data folder and a fresh per-user folder
// holding the profile "Tester" and its save folder, for tests that work on the level without
// running the game. The engine's log goes to the per-user folder.
class LevelFolders {
public:
    LevelFolders();
    std::string data_levels() const { return root_.path() + "data/levels/"; }
    std::string save_folder() const;
    std::string log() const;

private:
    harness::TempDir root_;
};

// Gives the headless game a program folder whose data folder is the build's with the
// fixture's level files and scene pictures added.
void use_fixture_scenes(harness::HeadlessGame& game, const harness::TempDir& program);

// The headless game on the fixture scenes, played by the profile "Tester" with the level's
// handlers registered and a start text for every fixture scene.
class FixtureGame {
public:
    FixtureGame();
    // Put into the profile's save folder before the game starts.
    void save_file(const std::string& name, const std::string& contents);
    // Once the menus are up, step runs before every frame, with the number of frames since
    // then, until it returns false.
    void run(std::function<bool(long frame)> step);
    std::string save_folder() const;
    std::string data_folder() const { return program_.path() + "data/"; }

    int reached_chapter = 1;

private:
    harness::HeadlessGame game_;
    harness::TempDir program_;
    std::map<std::string, std::string> saved_;
};

}  // namespace level_fixture
