#pragma once
// A scene of a few objects for the quest tests: its level file and one-colour pictures are
// written into the fixture game's data folder, and a test plays it with real clicks.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "level_fixture.h"

namespace quest_fixture {

struct Object {
    std::string name;
    float x, y;
    std::string state;
    int side = 40;  // a square picture; 0 writes none
    std::uint32_t argb = 0xFF3366CC;
};

// Input and checks, one entry a frame.
class Steps {
public:
    Steps& click(int x, int y, bool right = false);
    Steps& move(int x, int y);
    Steps& wait(int frames);
    Steps& then(std::function<void()> check);
    // Runs before every frame of the steps, before the frame's own step.
    Steps& every_frame(std::function<void()> watch);
    // Runs before frame `frame`; false once every step has run.
    bool run(long frame);

private:
    std::vector<std::function<void()>> frames_;
    std::function<void()> watch_;
};

class QuestScene {
public:
    // `chapter` must play `scene`; the search table may stay empty.
    QuestScene(const std::string& scene, int chapter, const std::vector<Object>& quest,
               const std::vector<Object>& search = {});
    // Starts the chapter, confirms its start message, marks the tutorial notes as seen unless
    // `with_notes`, lets the game bar fade in, then plays the steps.
    void play(Steps& steps, bool with_notes = false);
    void add_picture(const std::string& name, int w, int h, std::uint32_t argb);
    level_fixture::FixtureGame& game() { return game_; }

private:
    level_fixture::FixtureGame game_;
    std::string scene_;
    int chapter_;
};

// The index of the first quest object of that name; -1 when there is none.
int quest_index(const std::string& name);
// Position of inventory slot k with the bar scrolled to 0.
int slot_x(int k);
constexpr int bar_y = 768 - 66;
// Play calls of the sound files whose names end with `name` ".ogg".
int sound_plays(const std::string& name);

}  // namespace quest_fixture
