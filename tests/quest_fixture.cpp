/*
 * Builds a small playable scene on disk and drives the headless game through it frame by frame.
 * The constructor of QuestScene writes the level file and the pictures into the data folder of its
 * own fixture game, which must happen before play runs that game. Steps only queues closures;
 * nothing in it acts until play hands it a frame number, and the game ends once the queue is used
 * up. The lookup helpers at the end read the live level and the headless sound log, so they make
 * sense only while or after a scene runs.
 */
#include "quest_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/headless.h"
#include "engine/input.h"
#include "frontend/main_menu.h"
#include "level/level.h"
#include "level/messages.h"
#include "player/profile.h"
#include "png_fixture.h"
#include "resources/loc_tables.h"

namespace quest_fixture {

namespace fs = std::filesystem;

// Takes two frames, press and release, so a check queued after click and wait(2) runs in the fifth
// frame. Moving and pressing share a frame, which puts the press at the new position.
Steps& Steps::click(int x, int y, bool right) {
    const int button = right ? engine::MOUSE_RIGHT : engine::MOUSE_LEFT;
    frames_.push_back([=] {
        engine::headless::mouse_move(x, y);
        engine::headless::mouse_press(button);
    });
    frames_.push_back([=] { engine::headless::mouse_release(button); });
    return *this;
}

Steps& Steps::move(int x, int y) {
    frames_.push_back([=] { engine::headless::mouse_move(x, y); });
    return *this;
}

Steps& Steps::wait(int frames) {
    for (int i = 0; i < frames; ++i)
        frames_.push_back([] {});
    return *this;
}

// The check takes up a frame of its own and must not be empty, since run calls it without testing.
Steps& Steps::then(std::function<void()> check) {
    frames_.push_back(std::move(check));
    return *this;
}

Steps& Steps::every_frame(std::function<void()> watch) {
    watch_ = std::move(watch);
    return *this;
}

// Expects a frame number from 0 up. With five entries, frames 0 to 4 run and frame 5 returns false
// without calling the watch.
bool Steps::run(long frame) {
    if (frame >= static_cast<long>(frames_.size())) return false;
    if (watch_) watch_();
    frames_[static_cast<size_t>(frame)]();
    return true;
}

namespace {

// The count comes first, then four lines per object: name, x, y and state. An empty table is just
// "0", and side and argb are left out because they concern only the picture.
void write_table(std::string& text, const std::vector<Object>& objects) {
    text += std::to_string(objects.size()) + "\r\n";
    for (const Object& object : objects) {
        text += object.name + "\r\n" + std::to_string(object.x) + "\r\n" +
                std::to_string(object.y) + "\r\n" + object.state + "\r\n";
    }
}

}  // namespace

QuestScene::QuestScene(const std::string& scene, int chapter, const std::vector<Object>& quest,
                       const std::vector<Object>& search)
    : scene_(scene), chapter_(chapter) {
    std::string text;
    // The search table goes first and is written even when empty, so the quest table keeps its
    // place as the second one.
    write_table(text, search);
    write_table(text, quest);
    // The mirrored data folder links to the build's files: replace the link, never write
    // through it.
    const std::string level_file = game_.data_folder() + "levels/" + scene + ".cfg";
    fs::remove(level_file);
    harness::write_file(level_file, text);
    for (const std::vector<Object>* table : {&search, &quest}) {
        for (const Object& object : *table) {
            if (object.side > 0) add_picture(object.name, object.side, object.side, object.argb);
        }
    }
    game_.reached_chapter = chapter;
}

// A void function of its own because ASSERT needs one; on a failure it returns from here alone and
// the constructor goes on. Like the level file, an existing picture is removed first, so a link is
// replaced and its target stays untouched.
void QuestScene::add_picture(const std::string& name, int w, int h, std::uint32_t argb) {
    const fs::path path = fs::path(game_.data_folder()) / "images" / scene_ / (name + ".png");
    fs::create_directories(path.parent_path());
    fs::remove(path);
    ASSERT_TRUE(fixture::write_png(path.string(), w, h, argb));
}

void QuestScene::play(Steps& steps, bool with_notes) {
    constexpr long settle_frames = 60;
    game_.run([&](long frame) {
        if (frame == 0) {
            resources::loc_strings.Add(scene_ + "_start", "The start");
            frontend::start_chapter(chapter_);
        }
        if (frame == 1) {
            // The start message has to be confirmed before anything else can be clicked, and
            // marking the notes as shown keeps them from appearing among the steps.
            level::message_ok();
            if (!with_notes) {
                for (bool* shown :
                     {&player::hint1_shown, &player::hint2_shown, &player::hint4_shown,
                      &player::hint5_shown, &player::hint6_shown, &player::hzoom_shown}) {
                    *shown = true;
                }
            }
        }
        // The game bar fades in after the start message; the scene reacts once it is up.
        return frame < settle_frames || steps.run(frame - settle_frames);
    });
}

int quest_index(const std::string& name) {
    for (int i = 0; i < level::level.quest_count; ++i) {
        if (level::level.quest_objs[i].name == name) return i;
    }
    return -1;
}

int slot_x(int k) {
    return 200 + 80 * k;
}

// The log covers the time since it was last cleared. Only the end of the file name is compared, so
// "lock" would count "unlock.ogg" too.
int sound_plays(const std::string& name) {
    int count = 0;
    for (const auto& call : engine::headless::sound_calls()) {
        if (call.kind == engine::headless::SoundCall::play && call.name.ends_with(name + ".ogg"))
            ++count;
    }
    return count;
}

}  // namespace quest_fixture
