#pragma once
// Scenes for the search tests: level files, close-up lists and pictures written into the
// fixture game's data folder, and scripts of real input played into a running scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level_fixture.h"
#include "script.h"

namespace search_fixture {

struct Placed {
    std::string name;
    float x, y;
    std::string state = "item";  // ignored in a close-up list
};

// Under the data folder's "levels/".
void write_level(const level_fixture::FixtureGame& game, const std::string& scene,
                 const std::vector<Placed>& search, const std::vector<Placed>& quest);
void write_closeup_list(const level_fixture::FixtureGame& game, const std::string& list,
                        const std::vector<Placed>& entries);
// A picture of the scene's image set (scene "" for the shared set), of one colour or of
// the given pixels row by row.
void write_picture(const level_fixture::FixtureGame& game, const std::string& scene,
                   const std::string& name, int w, int h, std::uint32_t argb);
void write_picture(const level_fixture::FixtureGame& game, const std::string& scene,
                   const std::string& name, int w, int h, const std::vector<std::uint32_t>& argb);
// Takes the scene's picture of that name out of the data folder, the game's own included.
void remove_picture(const level_fixture::FixtureGame& game, const std::string& scene,
                    const std::string& name);

// Steps played one after the other into a running scene: each is a headless-player script
// followed by a check on the state it left.
class Scenario {
public:
    Scenario& then(const std::string& script, std::function<void()> check = {});
    // Feeds the current script; false once every step has run.
    bool feed(long frame);

private:
    struct Step {
        std::unique_ptr<play::Driver> driver;
        std::function<void()> check;
    };
    std::vector<Step> steps_;
    size_t current_ = 0;
};

// Starts the chapter and confirms its start messages; then `step` runs every frame with the
// frames counted from there until it returns false.
void play_chapter(level_fixture::FixtureGame& game, int chapter,
                  std::function<bool(long frame)> step);

// Opens the close-up of the quest spot at `index` as the scene does: the list of the spot's
// name is loaded first.
void open_spot_closeup(int index);

}  // namespace search_fixture
