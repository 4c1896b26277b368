// The main menu's credits and quit, and the pause menu in a chapter, as a player uses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/frame_state.h"
#include "core/paths.h"
#include "core/scene_still.h"
#include "engine/app.h"
#include "engine/draw2d.h"
#include "engine/headless.h"
#include "frontend/credits.h"
#include "frontend/main_menu.h"
#include "gui/element_list.h"
#include "gui/handlers.h"
#include "menu_fixture.h"
#include "resources/loc_tables.h"

namespace fs = std::filesystem;
using menu_fixture::click;
using menu_fixture::MenuGame;
using menu_fixture::settle;
using menu_fixture::shown;
namespace at = menu_fixture::at;

namespace {

// The credits start again once their last shown line (the table's last two are not shown)
// has risen above 250 pixels below the strip's top, 300 below which it entered.
float loop_scroll() {
    const int last_shown = resources::loc_credits.count() - 3;
    return 30.0f * static_cast<float>(last_shown) + 300 - 250;
}

TEST(Credits, RiseTwentyPixelsASecondLoopAndStartFromBelowWhenReopened) {
    MenuGame menus;
    menus.add_active_profile("Anna");
    menus.play({
        {"click " + std::string(at::credits) + "\nwait 3s",
         [] {
             EXPECT_NEAR(frontend::credits_scroll, 60, 1);
             frontend::credits_scroll = loop_scroll() - 10;
         }},
        {"wait 1s", [] { EXPECT_NEAR(frontend::credits_scroll, 10, 1) << "looped"; }},
        {click(at::credits_ok) + "click " + at::credits + "\nwait 30",
         [] {
             EXPECT_TRUE(shown("wnd_credits"));
             EXPECT_NEAR(frontend::credits_scroll, 10, 1) << "from below again";
         }},
    });
}

TEST(QuitConfirmation, FadesTheMusicWithTheWindowAndEndsTheProgramTwoSecondsLater) {
    MenuGame menus;
    menus.add_active_profile("Anna");
    long confirmed_at = 0;
    const int code = menus.play(
        {
            {click(at::quit), [] { EXPECT_TRUE(shown("wnd_econf")); }},
            {"click " + std::string(at::dialog_ok),
             [&] { confirmed_at = engine::headless::frames_run(); }},
        },
        MenuGame::Ending::by_itself);
    EXPECT_EQ(code, 0);
    EXPECT_NEAR(engine::headless::frames_run() - confirmed_at, 120, 3) << "two seconds at 60";
    std::vector<float> volumes;
    for (const auto& call : engine::headless::sound_calls()) {
        if (call.kind == engine::headless::SoundCall::stream_volume && call.frame >= confirmed_at)
            volumes.push_back(call.volume);
    }
    ASSERT_GT(volumes.size(), 100u);
    EXPECT_NEAR(volumes.front(), 0.75f, 0.02f);
    EXPECT_TRUE(std::is_sorted(volumes.rbegin(), volumes.rend())) << "only ever falls";
    EXPECT_FLOAT_EQ(volumes.back(), 0);
    EXPECT_TRUE(frontend::quitting);
}

TEST(QuitConfirmation, CancelReturnsToTheMenu) {
    MenuGame menus;
    menus.add_active_profile("Anna");
    menus.play({{click(at::quit) + click(at::dialog_cancel), [] {
                     EXPECT_TRUE(shown("wnd_menu"));
                     EXPECT_FALSE(shown("wnd_econf"));
                     EXPECT_FALSE(frontend::quitting);
                 }}});
}

// The teal blotter under the main menu's buttons, where the quit dialog does not cover it.
bool blotter_shows() {
    const std::uint32_t pixel = engine::headless::pixel(360, 570);
    const int r = (pixel >> 16) & 0xFF, b = pixel & 0xFF;
    return b > r;
}

TEST(QuitConfirmation, StandsOnTheBareDeskWithoutTheMenusBlotter) {
    MenuGame menus;
    menus.add_active_profile("Anna");
    menus.play({{settle, [] { EXPECT_TRUE(blotter_shows()); }}, {click(at::quit), [] {
                                                                     EXPECT_TRUE(
                                                                         shown("wnd_econf"));
                                                                     EXPECT_FALSE(blotter_shows());
                                                                 }}});
}

// Into the first chapter as the diary leads there, without the chapter's opening message,
// which would stand between the player and the game bar.
void enter_first_chapter() {
    // A bright scene, so that a darkening shows.
    gui::register_handler("scene_backdrop", [] {
        engine::set_blend_mode(engine::BlendMode::normal);
        engine::fill_rect(0, 0, 1024, 768, 0xC0A080, 255);
    });
    frontend::start_chapter(1);
    gui::element_named("wnd_mes").show = false;
    gui::element_named("wnd_game").show = true;
    core::scene_frozen = false;
}

// The channels of a screen pixel added up: a measure of its brightness.
int brightness(int x, int y) {
    const std::uint32_t pixel = engine::headless::pixel(x, y);
    return static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF));
}

TEST(PauseMenu, FreezesTheSceneAndLeavesForTheMainMenuOnlyAfterSaving) {
    MenuGame menus;
    menus.add_active_profile("Anna");
    int lit = 0;
    menus.play({
        {"wait 1", enter_first_chapter},
        {settle + click("952 703"),
         [&] {
             EXPECT_TRUE(shown("wnd_pause"));
             EXPECT_FALSE(shown("wnd_game"));
             EXPECT_TRUE(core::scene_frozen);
             lit = brightness(100, 100);
             EXPECT_GT(lit, 400);
         }},
        {click("512 490"),
         [&] {
             EXPECT_TRUE(shown("wnd_qconf2"));
             EXPECT_NEAR(brightness(100, 100), lit / 2, lit / 10 + 3) << "darkened by half";
         }},
        {click(at::dialog_ok),
         [&] {
             EXPECT_EQ(core::screen_state, 7);
             EXPECT_TRUE(shown("wnd_menu"));
             EXPECT_FALSE(shown("wnd_level"));
             EXPECT_FALSE(core::scene_frozen);
             // A scene without a level file in the data is empty and never saved.
             EXPECT_EQ(fs::exists(menus.players() + "Anna-data/scene1.cfg"),
                       fs::exists(core::data_folder + "levels/scene1.cfg"));
             EXPECT_NE(menu_fixture::lines_of(menus.players() + "Anna.cfg").at(9), "0")
                 << "the time played is saved";
         }},
    });
}

TEST(PauseMenu, ResumeAndACancelledRetryGoBackToTheScene) {
    MenuGame menus;
    menus.add_active_profile("Anna");
    menus.play({
        {"wait 1", enter_first_chapter},
        {settle + click("952 703") + click("512 400") + click(at::dialog_cancel),
         [] {
             EXPECT_TRUE(shown("wnd_pause"));
             EXPECT_FALSE(shown("wnd_rconf"));
         }},
        {click("512 298"),
         [] {
             EXPECT_FALSE(shown("wnd_pause"));
             EXPECT_TRUE(shown("wnd_game"));
             EXPECT_FALSE(core::scene_frozen);
             EXPECT_EQ(core::screen_state, 8);
         }},
    });
}

}  // namespace
