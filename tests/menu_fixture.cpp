/*
 * Runs the headless game with a callback per frame that clicks through the logos, waits for the
 * first menu to fade in and then plays the steps one after another. Each step's script becomes a
 * driver that is fed frames until it is done; then the step's check runs and the next step begins.
 * Profiles and options have to be written before play, into folders the MenuGame constructor
 * makes.
 */
#include "menu_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/frame_state.h"
#include "core/line_reader.h"
#include "engine/headless.h"
#include "engine/input.h"
#include "frontend/frontend_handlers.h"
#include "gui/element_list.h"
#include "script.h"

namespace menu_fixture {

namespace {

// A logo can be clicked away once it has faded in, after a second.
constexpr long logo_click_after_frames = 62;
constexpr long settle_frames = 65;
// Ten seconds of game time.
constexpr long max_frames_to_end = 600;

// Clicks through the logos; true once the menus are on screen.
class LogoSkipper {
public:
    // Needs a call on every frame. A change of state restarts the count, so a logo that appears at
    // frame 100 is clicked at frame 162; the release in the next call ends that press.
    bool in_menus(long frame) {
        if (core::screen_state >= 7) return true;
        engine::headless::mouse_release(engine::MOUSE_LEFT);
        if (core::screen_state != logo_state_) {
            logo_state_ = core::screen_state;
            logo_start_ = frame;
        }
        if (logo_state_ >= 1 && logo_state_ <= 3 && frame - logo_start_ == logo_click_after_frames)
            engine::headless::mouse_press(engine::MOUSE_LEFT);
        return false;
    }

private:
    int logo_state_ = -1;
    long logo_start_ = 0;
};

std::unique_ptr<play::Driver> driver_for(const Step& step, const std::string& shot_folder) {
    play::ParseResult parsed = play::parse_script(step.script);
    EXPECT_EQ(parsed.error, "");
    return std::make_unique<play::Driver>(parsed.commands, shot_folder);
}

}  // namespace

std::string click(const char* where) {
    return std::string("click ") + where + "\n" + settle;
}

bool shown(const char* window) {
    return gui::element_named(window).show;
}

// Ten lines: the chapter, eight zeros and the time cut to a whole number, so 12.7 is written as 12
// and stands at index 9 of lines_of.
std::string profile_text(int chapter, double play_time) {
    std::string text = std::to_string(chapter) + "\r\n";
    for (int flag = 0; flag < 8; ++flag)
        text += "0\r\n";
    return text + std::to_string(static_cast<long long>(play_time)) + "\r\n";
}

std::string options_naming(const std::string& profile) {
    return "192\r\n192\r\n1\r\n1\r\n" + profile + "\r\n";
}

MenuGame::MenuGame() {
    frontend::register_frontend_handlers();
    std::filesystem::create_directories(players());
    std::filesystem::create_directories(game.user_folder() + "Config");
}

void MenuGame::add_profile(const std::string& name, const std::string& contents) {
    harness::write_file(players() + name + ".cfg", contents);
    // Makes one level only, so the constructor must have made the Players folder.
    std::filesystem::create_directory(players() + name + "-data");
}

void MenuGame::write_options(const std::string& contents) {
    harness::write_file(options_file(), contents);
}

void MenuGame::add_active_profile(const std::string& name) {
    add_profile(name);
    write_options(options_naming(name));
}

int MenuGame::play(const std::vector<Step>& steps, Ending ending, const std::string& shot_folder) {
    LogoSkipper logos;
    size_t next = 0;
    long frames_after_steps = 0;
    long menu_frames = 0;
    std::unique_ptr<play::Driver> driver;
    const int code = game.run([&](long frame) {
        if (!logos.in_menus(frame)) return true;
        // The first menu window fades in for a second before its buttons answer.
        if (menu_frames++ < settle_frames) return true;
        // A finished step lets the next one start in the same frame; a true from feed means the
        // script needs more frames.
        while (next < steps.size()) {
            if (!driver) driver = driver_for(steps[next], shot_folder);
            if (driver->feed(frame)) return true;
            for (const std::string& failure : driver->failures())
                ADD_FAILURE() << failure;
            if (steps[next].then) steps[next].then();
            driver.reset();
            ++next;
        }
        // After the steps, false closes the game at once, unless it must end by itself: then up to
        // 600 further frames are counted, and reaching that number fails the test.
        return ending == Ending::by_itself && ++frames_after_steps < max_frames_to_end;
    });
    EXPECT_EQ(next, steps.size()) << "the game ended before the last step";
    if (ending == Ending::by_itself) {
        EXPECT_LT(frames_after_steps, max_frames_to_end) << "the game did not end by itself";
    }
    return code;
}

std::vector<std::string> lines_of(const std::string& path) {
    core::LineReader reader(harness::read_file(path));
    std::vector<std::string> lines;
    while (std::optional<std::string_view> line = reader.next_line())
        lines.emplace_back(*line);
    return lines;
}

}  // namespace menu_fixture
