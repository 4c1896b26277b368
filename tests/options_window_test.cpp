// The options window and the options file, as a player uses them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/headless.h"
#include "frontend/options_window.h"
#include "gui/element_list.h"
#include "harness/headless_game.h"
#include "menu_fixture.h"
#include "player/options_file.h"
#include "player/profile_name.h"
#include "resources/music.h"
#include "resources/sounds.h"

namespace fs = std::filesystem;
using menu_fixture::click;
using menu_fixture::lines_of;
using menu_fixture::MenuGame;
using menu_fixture::settle;
using menu_fixture::shown;
namespace at = menu_fixture::at;

namespace {

// The volume the music stream was last given, 0 to 1.
float last_stream_volume() {
    float volume = -1;
    for (const auto& call : engine::headless::sound_calls()) {
        if (call.kind == engine::headless::SoundCall::stream_volume) volume = call.volume;
    }
    return volume;
}

gui::ibar& bar(const char* name) {
    return *gui::element_as<gui::ibar>(name);
}

TEST(OptionsWindow, ABarDraggedToHalfGivesVolumeFiftyAtOnceAndIsStored) {
    MenuGame menus;
    menus.add_active_profile("Anna");
    // The music bar's left end lies at x 384; the press drags its thumb to 128.
    menus.play({
        {click(at::options) + "press 450 308\nmove 512 308\nwait 2\nrelease\nwait 2",
         [] {
             EXPECT_FLOAT_EQ(bar("bar_1").value, 128);
             EXPECT_EQ(resources::music.volume, 50);
             EXPECT_FLOAT_EQ(last_stream_volume(), 0.5f) << "heard while dragging";
         }},
        {click(at::options_ok),
         [&] {
             EXPECT_EQ(lines_of(menus.options_file()),
                       (std::vector<std::string>{"128", "192", "1", "1", "Anna"}));
             EXPECT_EQ(resources::music.volume, 50);
             EXPECT_TRUE(gui::element_named("wnd_menu").show);
         }},
    });
}

TEST(OptionsWindow, UntickingFullScreenIsStoredAndTheNextStartOpensAWindow) {
    MenuGame menus;
    menus.add_active_profile("Anna");
    // The full-screen box and its label are centred on x 512, their top at y 437.
    menus.play({{click(at::options) + click("512 450") + click(at::options_ok), [&] {
                     EXPECT_EQ(lines_of(menus.options_file()).at(2), "-1");
                     EXPECT_EQ(player::windowed, 1);
                 }}});
    player::windowed = 0;
    ASSERT_EQ(menus.game.run_frames(1), 0);
    EXPECT_EQ(player::windowed, 1);
}

// The click that ticks a box just before the window loses the focus counts once, not again
// on every frame the window stays inactive.
TEST(OptionsWindow, AClickJustBeforeTheFocusGoesTogglesTheBoxOnce) {
    MenuGame menus;
    menus.add_active_profile("Anna");
    const auto full_screen_unticked = [] {
        EXPECT_FALSE(gui::element_as<gui::icheck>("check_1")->checked);
    };
    menus.play({
        {click(at::options) + "click 512 450\ninactive\nwait 1", full_screen_unticked},
        {"wait 1", full_screen_unticked},
        {"wait 1", full_screen_unticked},
        {"active\nwait 2", full_screen_unticked},
    });
}

TEST(OptionsWindow, AFifthLineThatIsNotAPlainNameTouchesNothingOutsideThePlayers) {
    MenuGame menus;
    menus.add_profile("Anna");
    const std::string company = menus.game.app_data_dir() + "Corvalune Games/";
    // What "Players/../../x" would reach, damaged so that loading it would rewrite it.
    harness::write_file(company + "x.cfg", "junk");
    menus.write_options("192\r\n192\r\n1\r\n1\r\n../../x\r\n");
    menus.play({{"click " + std::string(at::start) + "\nwait 10", [&] {
                     EXPECT_EQ(player::profile_name, "Anna") << "the crafted name was none";
                     EXPECT_EQ(harness::read_file(company + "x.cfg"), "junk");
                     EXPECT_FALSE(fs::exists(company + "x-data"));
                     EXPECT_EQ(lines_of(menus.options_file()).at(4), "Anna");
                 }}});
}

// The window's controls straight from files of the player's making.
TEST(OptionsWindow, ReadingKeepsWhatCameBeforeADamagedLineAndRestoresTheDefaults) {
    MenuGame menus;
    menus.add_active_profile("Anna");
    menus.play({{"wait 1", [&] {
                     menus.write_options("255.6\r\n64\r\nfull\r\n0\r\nAnna\r\n");
                     EXPECT_FALSE(frontend::read_options());
                     EXPECT_FLOAT_EQ(bar("bar_1").value, 255.6f);
                     EXPECT_FLOAT_EQ(bar("bar_2").value, 64);
                     EXPECT_EQ(resources::music.volume, 100);
                     EXPECT_EQ(resources::sounds.volume, 25);
                     EXPECT_EQ(harness::read_file(menus.options_file()),
                               "192\r\n192\r\n1\r\n1\r\n\r\n");
                     EXPECT_TRUE(frontend::write_options());
                     EXPECT_EQ(lines_of(menus.options_file()),
                               (std::vector<std::string>{"256", "64", "1", "1", "Anna"}));
                 }}});
}

}  // namespace
