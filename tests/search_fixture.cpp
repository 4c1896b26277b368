/*
 * Writes small scenes to the fixture game's data folder and plays scripted input into them. The
 * writers turn lists of Placed and plain pixels into level files and pictures, and their paths go
 * through fresh_path, which clears the old entry first. The tests write their files before
 * play_chapter starts the chapter. Its step callback then feeds a Scenario, which works through
 * its scripts and checks and ends the run when none is left.
 */
#include "search_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/headless.h"
#include "frontend/main_menu.h"
#include "gui/element_list.h"
#include "level/closeup_window.h"
#include "level/level.h"
#include "level/messages.h"
#include "player/profile.h"
#include "png_fixture.h"

namespace search_fixture {

namespace fs = std::filesystem;

namespace {

void write_objects(std::ostringstream& out, const std::vector<Placed>& objects) {
    out << objects.size() << "\r\n";
    for (const Placed& object : objects) {
        out << object.name << "\r\n"
            << object.x << "\r\n"
            << object.y << "\r\n"
            << object.state << "\r\n";
    }
}

// The data folder links to the build's files; a link goes before its file is written, so
// the build's own stays as it is.
fs::path fresh_path(const fs::path& path) {
    fs::create_directories(path.parent_path());
    fs::remove(path);
    return path;
}

// Asking for the path already deletes the picture that is there, so call this just to replace or
// remove one.
fs::path picture_path(const level_fixture::FixtureGame& game, const std::string& scene,
                      const std::string& name) {
    fs::path folder = fs::path(game.data_folder()) / "images";
    if (!scene.empty()) folder /= scene;
    return fresh_path(folder / (name + ".png"));
}

void write_data_file(const level_fixture::FixtureGame& game, const std::string& path,
                     const std::string& contents) {
    harness::write_file(fresh_path(game.data_folder() + path).string(), contents);
}

}  // namespace

void write_level(const level_fixture::FixtureGame& game, const std::string& scene,
                 const std::vector<Placed>& search, const std::vector<Placed>& quest) {
    std::ostringstream out;
    // The search objects come first and the quest objects second, with nothing but their counts to
    // mark where one list ends.
    write_objects(out, search);
    write_objects(out, quest);
    write_data_file(game, "levels/" + scene + ".cfg", out.str());
}

void write_closeup_list(const level_fixture::FixtureGame& game, const std::string& list,
                        const std::vector<Placed>& entries) {
    std::ostringstream out;
    // Unlike a level file, the list has no count line and leaves out the state, so an entry takes
    // three lines.
    for (const Placed& entry : entries) {
        out << entry.name << "\r\n" << entry.x << "\r\n" << entry.y << "\r\n";
    }
    write_data_file(game, "levels/" + list + ".cfg", out.str());
}

void remove_picture(const level_fixture::FixtureGame& game, const std::string& scene,
                    const std::string& name) {
    // The removal happens inside picture_path; the check confirms that nothing is left under the
    // name.
    EXPECT_FALSE(fs::exists(picture_path(game, scene, name)));
}

void write_picture(const level_fixture::FixtureGame& game, const std::string& scene,
                   const std::string& name, int w, int h, std::uint32_t argb) {
    ASSERT_TRUE(fixture::write_png(picture_path(game, scene, name).string(), w, h, argb));
}

void write_picture(const level_fixture::FixtureGame& game, const std::string& scene,
                   const std::string& name, int w, int h, const std::vector<std::uint32_t>& argb) {
    ASSERT_TRUE(fixture::write_png(picture_path(game, scene, name).string(), w, h, argb));
}

Scenario& Scenario::then(const std::string& script, std::function<void()> check) {
    play::ParseResult parsed = play::parse_script(script);
    // A failed expectation doesn't stop the function, so the step is added even then. ASSERT_TRUE
    // and its kind can't be used here, as they return without a value.
    EXPECT_EQ(parsed.error, "") << script;
    steps_.push_back({std::make_unique<play::Driver>(parsed.commands, ""), std::move(check)});
    return *this;
}

bool Scenario::feed(long frame) {
    // When a script ends, its failures are reported, its check runs and the next script gets the
    // same frame, so no frame is lost between two steps. A check can therefore change the state
    // the next script starts from.
    while (current_ < steps_.size()) {
        Step& step = steps_[current_];
        if (step.driver->feed(frame)) return true;
        for (const std::string& failure : step.driver->failures())
            ADD_FAILURE() << failure;
        if (step.check) step.check();
        ++current_;
    }
    return false;
}

void play_chapter(level_fixture::FixtureGame& game, int chapter,
                  std::function<bool(long frame)> step) {
    // The second scene starts with a dialogue of two messages.
    game.run([&](long frame) {
        if (frame == 0) {
            // Twenty frames a second are fine enough for every timer of the search and keep
            // the software screen's work down.
            engine::headless::set_frame_ms(50);
            // The tutorial notes are for a new player; these tests play an old hand.
            for (bool* seen : {&player::hzoom_shown, &player::hint1_shown, &player::hint2_shown,
                               &player::hint3_shown, &player::hint4_shown, &player::hint5_shown,
                               &player::hint6_shown}) {
                *seen = true;
            }
            frontend::start_chapter(chapter);
        }
        // Frames 1 and 2 confirm one message each, if one is shown. The step function isn't called
        // before frame 3, which it sees as 0.
        if (frame > 0 && frame < 3 && gui::element_named("wnd_mes").show) level::message_ok();
        return frame < 3 || step(frame - 3);
    });
}

void open_spot_closeup(int index) {
    level::level.clear_ho_list();
    // A failed assertion leaves only this function: the window stays unopened, but the caller
    // carries on.
    ASSERT_TRUE(level::level.load_ho_list(level::level.quest_objs[index].name, index));
    level::open_closeup_window();
}

}  // namespace search_fixture
