// Creating, choosing and deleting profiles in the menus, as a player does.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "gui/element_list.h"
#include "harness/headless_game.h"
#include "menu_fixture.h"
#include "player/profile.h"
#include "player/profile_name.h"

namespace fs = std::filesystem;
using menu_fixture::click;
using menu_fixture::lines_of;
using menu_fixture::MenuGame;
using menu_fixture::settle;
using menu_fixture::shown;
namespace at = menu_fixture::at;

namespace {

const gui::ilist& profile_list() {
    return *gui::element_as<gui::ilist>("list_1");
}

// Only the first item_count entries are taken, as that count and not the size of items says how
// many the list holds.
std::vector<std::string> list_items() {
    const gui::ilist& list = profile_list();
    return {list.items.begin(), list.items.begin() + list.item_count};
}

// Every file and folder under a folder, with the files' contents.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    // Keyed by path, so comparing two snapshots shows a file that was added, removed or changed in
    // content, though not one rewritten with the same bytes.
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        found[entry.path().string()] =
            entry.is_regular_file() ? harness::read_file(entry.path().string()) : "<folder>";
    }
    return found;
}

TEST(ProfileWindows, TheFirstStartAsksForANameAndEnterCreatesTheProfile) {
    MenuGame menus;
    // Each step pairs scripted input with the checks to make after it. The steps run in one game,
    // so a later step starts from the windows and files the earlier one left.
    menus.play({
        {"wait 2",
         [] {
             EXPECT_TRUE(shown("wnd_player"));
             EXPECT_FALSE(shown("wnd_menu"));
         }},
        {"type Anna\nwait 2\nkey enter\n" + settle,
         [&] {
             EXPECT_EQ(
                 lines_of(menus.players() + "Anna.cfg"),
                 (std::vector<std::string>{"1", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
             EXPECT_TRUE(fs::is_directory(menus.players() + "Anna-data"));
             EXPECT_EQ(player::profile_name, "Anna");
             EXPECT_TRUE(shown("wnd_menu"));
             EXPECT_FALSE(shown("wnd_player"));
             // The fifth line of the options file names the active profile, which is how the
             // choice outlasts the game.
             EXPECT_EQ(lines_of(menus.options_file()).at(4), "Anna");
             EXPECT_EQ(list_items(), std::vector<std::string>{"Anna"});
             // The name field is emptied after use, so the next new profile does not start with
             // "Anna" in it.
             EXPECT_EQ(gui::element_named("edit_1").caption, "");
         }},
    });
}

TEST(ProfileWindows, AnEmptyNameLeavesTheDialogOnlyForAFrame) {
    MenuGame menus;
    // The OK button of the name dialog is at the same place as that of the notices, so notice_ok
    // serves for both.
    menus.play({{click(at::notice_ok) + "wait 2", [&] {
                     EXPECT_TRUE(shown("wnd_player"));
                     // An iterator over a folder equals the default one only when there is nothing
                     // in the folder, so no file was created.
                     EXPECT_EQ(fs::directory_iterator(menus.players()), fs::directory_iterator());
                 }}});
}

TEST(ProfileWindows, ATakenNameShowsTheNoticeAndChangesNothingOnDisk) {
    MenuGame menus;
    menus.add_profile("Anna", menu_fixture::profile_text(3, 100));
    menus.write_options(menu_fixture::options_naming("Anna"));
    // Filled in the first step and read in the second, so it has to outlive both. Taking it once
    // the game is running keeps anything written at the start from counting as a change.
    std::map<std::string, std::string> before;
    menus.play({
        {"wait 1", [&] { before = snapshot(menus.game.user_folder() + "Players"); }},
        {click(at::players) + click(at::profile_create) + "type Anna\nwait 2\n" +
             click(at::notice_ok),
         [&] {
             EXPECT_TRUE(shown("wnd_exists"));
             EXPECT_FALSE(shown("wnd_player"));
             EXPECT_EQ(snapshot(menus.game.user_folder() + "Players"), before);
             EXPECT_EQ(lines_of(menus.options_file()).at(4), "Anna");
         }},
        {click(at::notice_ok),
         [] {
             EXPECT_TRUE(shown("wnd_player")) << "back to the name dialog";
             EXPECT_FALSE(shown("wnd_exists"));
         }},
    });
}

// With no profile yet, the name dialog comes back every frame; it stays open with the
// reason in the message band instead of opening again over a notice nobody sees.
TEST(ProfileWindows, AFolderInPlaceOfTheProfileFileIsNamedAndTheDialogStays) {
    MenuGame menus;
    // A folder with the name of the profile file makes it impossible to write that file.
    fs::create_directories(menus.players() + "Anna.cfg");
    menus.play({
        {"type Anna\nwait 2\n" + click(at::notice_ok),
         [&] {
             EXPECT_TRUE(shown("wnd_mes2"));
             EXPECT_EQ(gui::element_named("text_mes2").caption, "profile_blocked");
             EXPECT_TRUE(shown("wnd_player"));
             // The refused name stays in the field, which is why the next step sends four
             // backspaces before it types another.
             EXPECT_EQ(gui::element_named("edit_1").caption, "Anna");
             EXPECT_TRUE(fs::is_directory(menus.players() + "Anna.cfg"));
             // The name must not become active when its file could not be made, or the game would
             // go on with a profile that has no file.
             EXPECT_EQ(player::profile_name, "");
         }},
        {"backspace\nbackspace\nbackspace\nbackspace\ntype Bea\nwait 2\nkey enter\n" + settle,
         [&] {
             EXPECT_EQ(player::profile_name, "Bea");
             EXPECT_TRUE(shown("wnd_menu"));
         }},
    });
}

TEST(ProfileWindows, EightProfilesShowTheLimitUntilOneIsDeleted) {
    MenuGame menus;
    // Eight is the most the menu accepts: with P1 to P8 the create button brings up the limit
    // notice in place of the name dialog.
    for (int n = 1; n <= 8; ++n)
        menus.add_profile("P" + std::to_string(n));
    menus.write_options(menu_fixture::options_naming("P1"));
    menus.play({
        {click(at::players) + click(at::profile_create),
         [] {
             EXPECT_TRUE(shown("wnd_limit"));
             EXPECT_FALSE(shown("wnd_player"));
         }},
        {click(at::notice_ok) + click(at::profile_delete) + click(at::dialog_ok),
         [&] {
             // P1 is the active profile and so the one deleted. Seven are left, and the next step
             // finds that creating is allowed again.
             EXPECT_TRUE(shown("wnd_prof"));
             EXPECT_FALSE(fs::exists(menus.players() + "P1.cfg"));
             EXPECT_EQ(profile_list().item_count, 7);
         }},
        {click(at::profile_create),
         [] {
             EXPECT_TRUE(shown("wnd_player"));
             EXPECT_FALSE(shown("wnd_limit"));
         }},
    });
}

// The selection keeps its index. In Ada, Bea, Cy the active Bea has index 1; without her Cy moves
// to index 1 and becomes active. When Cy goes too, index 1 is past the end and the choice falls
// back to Ada at index 0.
TEST(ProfileWindows, DeletingTheActiveProfileMakesTheOneThatTakesItsPlaceActive) {
    MenuGame menus;
    for (const char* name : {"Ada", "Bea", "Cy"})
        menus.add_profile(name);
    // Gives the save folder some content, so deleting the profile has to remove a folder that is
    // not empty.
    harness::write_file(menus.players() + "Bea-data/scene1.cfg", "saved scene");
    menus.write_options(menu_fixture::options_naming("Bea"));
    menus.play({
        {click(at::players) + click(at::profile_delete),
         [] {
             EXPECT_EQ(profile_list().selected, 1);
             EXPECT_EQ(gui::element_named("memo_dc").caption,
                       "Do you really want to delete the player Bea?");
         }},
        {click(at::dialog_ok),
         [&] {
             EXPECT_EQ(player::profile_name, "Cy");
             EXPECT_EQ(list_items(), (std::vector<std::string>{"Ada", "Cy"}));
             EXPECT_FALSE(fs::exists(menus.players() + "Bea.cfg"));
             EXPECT_FALSE(fs::exists(menus.players() + "Bea-data"));
             EXPECT_EQ(lines_of(menus.options_file()).at(4), "Cy");
         }},
        // Cy is now the last item: once it is gone, the new last one is chosen.
        {click(at::profile_delete) + click(at::dialog_ok),
         [&] {
             EXPECT_EQ(player::profile_name, "Ada");
             EXPECT_TRUE(shown("wnd_menu"));
             EXPECT_EQ(lines_of(menus.options_file()).at(4), "Ada");
         }},
    });
}

TEST(ProfileWindows, SelectingAProfileMakesItActiveAndLoadsIt) {
    MenuGame menus;
    menus.add_profile("Ada", menu_fixture::profile_text(2));
    menus.add_profile("Bea", menu_fixture::profile_text(5));
    menus.write_options(menu_fixture::options_naming("Ada"));
    // The second item stands 26 pixels below the first, at the list's centre.
    menus.play({{click(at::players) + click("512 330") + click(at::profile_select), [&] {
                     EXPECT_EQ(player::profile_name, "Bea");
                     // Ada's file says chapter 2, so 5 can only come from Bea's file: selecting
                     // loads the profile and does not merely change the name.
                     EXPECT_EQ(player::reached_chapter, 5);
                     EXPECT_TRUE(shown("wnd_menu"));
                     EXPECT_EQ(lines_of(menus.options_file()).at(4), "Bea");
                 }}});
}

}  // namespace
