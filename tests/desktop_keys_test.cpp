// The desktop keys in the running game: Alt+Enter and F11 switch the screen mode and keep the
// choice, F12 saves screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/draw2d.h"
#include "engine/headless.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/texture.h"
#include "gui/element_list.h"
#include "harness/headless_game.h"
#include "menu_fixture.h"
#include "player/options_file.h"
#include "render_fixture.h"

namespace fs = std::filesystem;
using menu_fixture::lines_of;
using menu_fixture::MenuGame;
using menu_fixture::settle;
using menu_fixture::shown;
namespace headless = engine::headless;

namespace {

// A window, and a player, so that the game opens on its main menu.
const std::string window_options = "100\r\n50\r\n-1\r\n0\r\nAnna\r\n";

// Holds the whole chord down before letting any key go: all codes are pressed in the order given,
// then released in that order. For {KEY_ALT, KEY_ENTER}, Alt is still down when Enter's press
// arrives; one loop that pressed and released each key in turn would send two separate keys
// instead.
void press_keys(std::initializer_list<int> codes) {
    for (int code : codes)
        headless::key_press(code);
    for (int code : codes)
        headless::key_release(code);
}

bool full_screen_ticked() {
    return gui::element_as<gui::icheck>("check_1")->checked;
}

// The main menu's "options" button (512, 436) on the 1920 x 1080 desktop: the picture is
// scaled by 1080 / 768 and centred between bars 240 pixels wide.
constexpr int options_button_x = 240 + 512 * 1080 / 768;
// Multiply before dividing: in integers 1080 / 768 alone would be 1. Here 436 * 1080 = 470880, and
// dividing by 768 gives 613; the x above is 240 + 720 = 960.
constexpr int options_button_y = 436 * 1080 / 768;

TEST(DesktopKeys, F11AndAltEnterSwitchTheScreenAndKeepTheChoice) {
    MenuGame menus;
    menus.add_profile("Anna");
    menus.write_options(window_options);
    menus.play({
        {"wait 1",
         [&] {
             EXPECT_FALSE(engine::full_screen());
             EXPECT_FALSE(full_screen_ticked());
             // The switch and the saving happen within the key events themselves: the checks below
             // run in the same hook, with no frame in between.
             press_keys({engine::KEY_F11});
             EXPECT_TRUE(engine::full_screen());
             EXPECT_EQ(headless::window_width(), 1920);
             EXPECT_EQ(headless::window_height(), 1080);
             // The third line holds the choice, -1 for a window and 1 for the full screen. The
             // other four lines must come through unchanged.
             EXPECT_EQ(lines_of(menus.options_file()),
                       (std::vector<std::string>{"100", "50", "1", "0", "Anna"}));
             EXPECT_TRUE(full_screen_ticked()) << "the options window shows the choice";
             // These are window pixels, so the button is there only once the screen is 1920 x
             // 1080. The press is let go by the next step's script, so at least a frame sees the
             // button held.
             headless::mouse_move_window(options_button_x, options_button_y);
             headless::mouse_press(engine::MOUSE_LEFT);
         }},
        {"wait 1\nrelease\n" + settle,
         [&] {
             EXPECT_TRUE(shown("wnd_opt")) << "the click reached the options button";
             press_keys({engine::KEY_ALT, engine::KEY_ENTER});
             EXPECT_FALSE(engine::key_pressed(engine::KEY_ENTER)) << "the game never sees it";
             EXPECT_FALSE(engine::full_screen());
             EXPECT_EQ(headless::window_width(), 1024);
             EXPECT_EQ(lines_of(menus.options_file())[2], "-1");
             EXPECT_FALSE(full_screen_ticked());
             // A third switch, so that the run ends on the full screen. The file began with -1, so
             // the start below can tell a kept choice from the one first written.
             press_keys({engine::KEY_F11});
         }},
    });
    ASSERT_EQ(menus.game.run_frames(1), 0);
    EXPECT_TRUE(engine::full_screen()) << "the next start keeps the last choice";
}

// Each case gives the file's text before, the choice written, and the exact text expected after.
TEST(DesktopKeys, TheSwitchRewritesOnlyTheFullScreenLine) {
    struct Case {
        const char* before;  // nullptr: no file yet
        bool full_screen;
        const char* after;
    };
    // Lines that can be read keep their values, while bare \n ends become \r\n. In the third case
    // "loud" is no number and becomes 192, and the two missing lines are filled in as 1 and an
    // empty name. With no file at all, every line but the full screen one comes from these
    // defaults.
    const Case cases[] = {
        {"100\r\n50\r\n1\r\n0\r\nAnna\r\n", false, "100\r\n50\r\n-1\r\n0\r\nAnna\r\n"},
        {"7\n8\n-1\n1\nBo\n", true, "7\r\n8\r\n1\r\n1\r\nBo\r\n"},
        {"100\r\nloud\r\n", false, "100\r\n192\r\n-1\r\n1\r\n\r\n"},
        {nullptr, true, "192\r\n192\r\n1\r\n1\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before ? c.before : "no file");
        harness::TempDir user;
        // Made for every case, so that the last one is about a missing file and not a missing
        // folder.
        fs::create_directory(user.path() + "Config");
        const std::string file = player::options_path(user.path());
        if (c.before) harness::write_file(file, c.before);
        ASSERT_TRUE(player::write_full_screen_option(user.path(), c.full_screen));
        EXPECT_EQ(harness::read_file(file), c.after);
    }
}

TEST(DesktopKeys, RenderTargetsKeepTheirPicturesThroughTheSwitch) {
    // A target's picture lives on the renderer, which the headless screen makes again for
    // its new size; the frozen scene's still is one.
    engine::Texture* texture = nullptr;
    engine::RenderTarget* target = nullptr;
    render_fixture::Run run;
    // One frame to fill the target, and one that runs after the switch.
    run.frames = 2;
    run.load = [&] {
        texture = engine::texture_blank(64, 32, 0xFF000000);
        target = engine::target_create(texture);
    };
    run.before_frame = [](long frame) {
        if (frame == 1) press_keys({engine::KEY_F11});
    };
    int frames_drawn = 0;
    run.draw = [&] {
        // Only the first call draws. Filling the target again after the switch would hide a lost
        // picture.
        if (frames_drawn++ > 0) return;
        engine::target_select(target, true);
        // Far larger than the 64 x 32 target, so it covers the first pixel, which is checked
        // below.
        engine::fill_rect(0, 0, 1024, 768, 0x20C040, 255);
        engine::target_select(nullptr, false);
    };
    // F11 toggles, so the run has to start from a window whatever mode an earlier test left
    // behind.
    engine::set_full_screen(false);
    ASSERT_TRUE(render_fixture::run_headless(run));
    EXPECT_EQ(headless::window_width(), 1920) << "switched";
    // Four bytes a pixel, in the order red, green, blue, alpha: 0x20C040 at full opacity reads 20
    // C0 40 FF. The blank texture was opaque black, so a lost drawing would show.
    const std::vector<std::uint8_t>& pixels = engine::texture_pixels(texture);
    EXPECT_EQ(std::vector<std::uint8_t>(pixels.begin(), pixels.begin() + 4),
              (std::vector<std::uint8_t>{0x20, 0xC0, 0x40, 0xFF}));
    // The target was made on the texture, so it goes first.
    engine::target_delete(target);
    engine::texture_delete(texture);
}

TEST(DesktopKeys, F12TwiceInOneSecondWritesTwoPicturesOfTheGameWithoutTheBars) {
    MenuGame menus;
    // Wider than the game's 4:3 picture, which at 800 high is about 1067 wide and leaves bars of
    // about 107 pixels on each side. The screenshots must still be 1024 x 768.
    menus.game.options().window_width = 1280;
    menus.game.options().window_height = 800;
    const std::string folder = menus.game.user_folder() + "Screenshots/";
    // No wait stands between the two presses, so names made from the time in seconds alone would
    // collide and leave one file.
    menus.play({{"key 88\nkey 88\nwait 1", {}}});

    std::vector<std::string> shots;
    // The iterator gives the files in no fixed order, so the checks below treat both alike. It
    // throws if the folder was not made.
    for (const auto& entry : fs::directory_iterator(folder))
        shots.push_back(entry.path().string());
    ASSERT_EQ(shots.size(), 2u);
    const std::string log = harness::read_file(menus.game.user_folder() + "log.txt");
    for (const std::string& shot : shots) {
        SCOPED_TRACE(shot);
        EXPECT_NE(log.find("Screenshot: " + shot), std::string::npos);
        engine::Texture* picture = engine::texture_load(shot);
        EXPECT_EQ(picture->width, 1024);
        EXPECT_EQ(picture->height, 768);
        // The menu's desk reaches the picture's left edge; a bar would be black there.
        const std::vector<std::uint8_t>& pixels = engine::texture_pixels(picture);
        // Row 384 of 768, column 0, at four bytes a pixel. The three channels are added as ints,
        // so the sum cannot wrap at 255.
        const std::size_t left_middle = (384 * 1024) * 4;
        EXPECT_GT(pixels[left_middle] + pixels[left_middle + 1] + pixels[left_middle + 2], 60);
        engine::texture_delete(picture);
    }
}

TEST(DesktopKeys, F12WithAFileWhereTheScreenshotFolderBelongsLogsWhy) {
    MenuGame menus;
    // Has to be there before the game runs: a plain file of that name stops the folder from being
    // made.
    harness::write_file(menus.game.user_folder() + "Screenshots", "in the way");
    menus.play({{"key 88\nwait 1", {}}});
    const std::string log = harness::read_file(menus.game.user_folder() + "log.txt");
    // The expected text runs to the line's end, so the system's reason must be the last thing on
    // it.
    const std::string line = "Screenshot: cannot be saved in " + menus.game.user_folder() +
                             "Screenshots/: the folder cannot be made: Not a directory\n";
    EXPECT_NE(log.find(line), std::string::npos) << log;
}

}  // namespace
