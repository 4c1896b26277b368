// The hidden-object close-up: what can be clicked, the rapid-click lock, closing early and
// the reward on completion, played with real clicks.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/click_penalty.h"
#include "core/scene_still.h"
#include "engine/headless.h"
#include "gui/element_list.h"
#include "level/level.h"
#include "level/messages.h"
#include "player/profile.h"
#include "search_fixture.h"

using level_fixture::FixtureGame;
using search_fixture::Placed;
using search_fixture::Scenario;

namespace {

level::tlevel& scene = level::level;

// Entries stand in a row, 20 by 20, their corners 80 pixels apart from (40, 100) of the
// close-up area, whose own corner is at (112, 84).
Placed entry(int i, const std::string& name) {
    return {name, 40.0f + 80 * i, 100};
}
std::string click_entry(int i, int dx = 0) {
    return "click " + std::to_string(162 + 80 * i + dx) + " 194\n";
}

const char* const close_button = "click 874 122\n";

// A chest spot in scene 1 whose close-up holds `findable` entries "ho_0", "ho_1", ...
void chest_scene(const FixtureGame& game, int findable) {
    search_fixture::write_level(game, "scene1", {{"s_cup", 100, 200}},
                                {{"q_chest", 800, 350, "star"}, {"q_key", 500, 600}});
    std::vector<Placed> entries;
    for (int i = 0; i < findable; ++i) {
        const std::string name = "ho_" + std::to_string(i);
        entries.push_back(entry(i, name));
        search_fixture::write_picture(game, "scene1", name, 20, 20, 0xFF20C040);
    }
    entries.push_back({"ho_room", 0, 0});
    search_fixture::write_picture(game, "scene1", "ho_room", 800, 600, 0xFF403020);
    search_fixture::write_closeup_list(game, "q_chest", entries);
}

std::string kinds() {
    std::string out;
    for (int i = 0; i < scene.ho_count - 1; ++i)
        out += scene.ho_items[i].kind + " ";
    return out;
}

// The left half of the picture is clear glass.
std::vector<std::uint32_t> half_clear(int side) {
    std::vector<std::uint32_t> pixels(static_cast<size_t>(side * side), 0xFF2060C0);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side / 2; ++x)
            pixels[static_cast<size_t>(y * side + x)] = 0x002060C0;
    }
    return pixels;
}

TEST(CloseUp, ListsSevenEntriesAndFindsOnlyOnTheirPictures) {
    FixtureGame game;
    chest_scene(game, 7);
    // An eighth entry behind the seven, half clear glass.
    search_fixture::write_picture(game, "scene1", "ho_glass", 20, 20, half_clear(20));
    std::vector<Placed> entries;
    for (int i = 0; i < 7; ++i)
        entries.push_back(entry(i, "ho_" + std::to_string(i)));
    entries.push_back(entry(7, "ho_glass"));
    entries.push_back({"ho_room", 0, 0});
    search_fixture::write_closeup_list(game, "q_chest", entries);

    Scenario scenario;
    scenario.then("wait 2s\n" + click_entry(7, 5) + "wait 500ms\n", [] {
        EXPECT_TRUE(gui::element_named("wnd_ho").show);
        EXPECT_EQ(scene.ho_items[7].kind, "item") << "the eighth is not listed yet";
    });
    scenario.then(click_entry(0), [] { EXPECT_EQ(scene.ho_items[0].kind, "wow"); });
    // Once the first has flown into the list, the eighth takes its place there.
    scenario.then("wait 4s\n" + click_entry(7, -5) + "wait 500ms\n", [] {
        EXPECT_EQ(scene.ho_items[0].kind, "nil");
        EXPECT_TRUE(scene.ho_items[7].listed);
        EXPECT_EQ(scene.ho_items[7].kind, "item") << "the clear half finds nothing";
    });
    scenario.then(click_entry(7, 5), [] { EXPECT_EQ(scene.ho_items[7].kind, "wow"); });
    search_fixture::play_chapter(game, 1, [&](long frame) {
        if (frame == 0) search_fixture::open_spot_closeup(0);
        return scenario.feed(frame);
    });
}

TEST(CloseUp, QuickClicksLockForThreeSecondsAndAPauseRestartsTheCount) {
    FixtureGame game;
    chest_scene(game, 3);
    const std::string miss = "click 600 500\nwait 100ms\n";
    Scenario scenario;
    // Two quick misses, a pause, then two more: the pause started the count again.
    scenario.then("wait 2s\n" + miss + miss + "wait 300ms\n" + miss + miss,
                  [] { EXPECT_FALSE(core::click_lock); });
    // A find counts as the first of three quick clicks; in the lock a click finds nothing.
    scenario.then(click_entry(0) + "wait 100ms\n" + miss + miss + click_entry(1) + "wait 2500ms\n",
                  [] {
                      EXPECT_TRUE(core::click_lock);
                      EXPECT_NE(scene.ho_items[0].kind, "item");
                      EXPECT_EQ(scene.ho_items[1].kind, "item");
                  });
    scenario.then(click_entry(2) + "wait 1s\n", [] {
        EXPECT_FALSE(core::click_lock);
        EXPECT_EQ(scene.ho_items[2].kind, "item");
        EXPECT_TRUE(gui::element_named("wnd_imes").show) << "the first lock explains itself";
    });
    // The note goes with a click, and the close-up takes clicks again once it has faded.
    scenario.then("click 600 500\nwait 1500ms\n" + click_entry(2),
                  [] { EXPECT_EQ(scene.ho_items[2].kind, "wow"); });
    search_fixture::play_chapter(game, 1, [&](long frame) {
        if (frame == 0) search_fixture::open_spot_closeup(0);
        return scenario.feed(frame);
    });
}

TEST(CloseUp, ClosedEarlyItKeepsWhatIsLeftForTheNextOpening) {
    FixtureGame game;
    chest_scene(game, 5);
    Scenario scenario;
    scenario.then("wait 2s\n" + click_entry(1) + "wait 500ms\n" + click_entry(3) + "wait 4s\n" +
                      close_button + "wait 1s\n",
                  [&] {
                      EXPECT_FALSE(gui::element_named("wnd_ho").show);
                      EXPECT_FALSE(gui::element_named("wnd_fclue").show);
                      EXPECT_TRUE(gui::element_named("wnd_game").show);
                      EXPECT_FALSE(core::scene_frozen);
                      EXPECT_EQ(harness::read_file(game.save_folder() + "q_chest.cfg"),
                                "ho_0\r\n40\r\n100\r\nho_2\r\n200\r\n100\r\nho_4\r\n360\r\n"
                                "100\r\nho_room\r\n0\r\n0\r\n");
                      search_fixture::open_spot_closeup(0);
                  });
    scenario.then("wait 2s\n", [] {
        EXPECT_EQ(kinds(), "item item item ");
        EXPECT_EQ(scene.ho_progress_text(), "0/3");
        EXPECT_EQ(scene.quest_objs[0].state, "star");
    });
    search_fixture::play_chapter(game, 1, [&](long frame) {
        if (frame == 0) search_fixture::open_spot_closeup(0);
        return scenario.feed(frame);
    });
}

bool played(const std::string& sound) {
    for (const auto& call : engine::headless::sound_calls()) {
        if (call.kind == engine::headless::SoundCall::play && call.name.ends_with(sound + ".ogg"))
            return true;
    }
    return false;
}

TEST(CloseUp, CompletedInQuestModeItTurnsTheSpotIntoItsReward) {
    FixtureGame game;
    chest_scene(game, 2);
    Scenario scenario;
    scenario.then("wait 2s\n" + click_entry(0) + "wait 500ms\n" + click_entry(1) + "wait 2s\n",
                  [] { EXPECT_EQ(scene.quest_objs[0].state, "star") << "still in flight"; });
    scenario.then("wait 3s\n", [&] {
        EXPECT_EQ(scene.quest_objs[0].state, "new");
        EXPECT_TRUE(played("info"));
        EXPECT_FALSE(gui::element_named("wnd_ho").show);
        EXPECT_TRUE(gui::element_named("wnd_fclue").show);
        EXPECT_TRUE(core::scene_frozen) << "until the found clue is confirmed";
        EXPECT_EQ(harness::read_file(game.save_folder() + "q_chest.cfg"), "ho_room\r\n0\r\n0\r\n");
    });
    search_fixture::play_chapter(game, 1, [&](long frame) {
        if (frame == 0) search_fixture::open_spot_closeup(0);
        return scenario.feed(frame);
    });
}

// In the scene-wide search a spot opens its own close-up, and completing it finds the spot.
TEST(CloseUp, CompletedFromTheSearchItFindsTheSearchSpot) {
    FixtureGame game;
    search_fixture::write_level(game, "scene1", {{"s_cup", 100, 200}, {"s_box", 600, 300, "star"}},
                                {{"q_key", 500, 600, "static"}});
    search_fixture::write_picture(game, "scene1", "s_box", 40, 40, 0xFF806040);
    search_fixture::write_picture(game, "scene1", "ho_0", 20, 20, 0xFF20C040);
    search_fixture::write_picture(game, "scene1", "ho_room", 800, 600, 0xFF403020);
    search_fixture::write_closeup_list(game, "s_box", {entry(0, "ho_0"), {"ho_room", 0, 0}});
    Scenario scenario;
    scenario.then("wait 1s\nclick 600 300\nwait 2s\n", [] {
        EXPECT_TRUE(gui::element_named("wnd_ho").show);
        EXPECT_EQ(scene.ho_index, 1);
    });
    scenario.then(click_entry(0) + "wait 4s\n", [&] {
        EXPECT_EQ(scene.search_objs[1].state, "wow");
        EXPECT_EQ(scene.search_objs[0].state, "item");
        EXPECT_TRUE(harness::read_file(game.save_folder() + "s_box.cfg").starts_with("ho_room"));
    });
    search_fixture::play_chapter(game, 1, [&](long frame) {
        if (frame == 0) scene.mode = "ispy";
        return scenario.feed(frame);
    });
}

// A note that goes as a close-up opens over it, or as the found clue follows the close-up, is
// gone at once: fading out, it would show through.
TEST(CloseUp, ANoteGoesAtOnceWhenTheCloseUpOrItsFoundClueOpensOverIt) {
    FixtureGame game;
    chest_scene(game, 1);
    const auto note_opacity = [] { return gui::element_named("wnd_imes").opacity; };
    float note_over_closeup = 0, note_over_clue = 0;
    bool closeup_seen = false;
    Scenario scenario;
    scenario.then("wait 2s\n", [&] {
        ASSERT_EQ(note_opacity(), 255);
        ASSERT_FALSE(gui::element_named("wnd_ho").show);
    });
    scenario.then("click 790 350\nwait 2s\n" + click_entry(0) + "wait 1\n", [&] {
        ASSERT_TRUE(closeup_seen);
        // Up while the found entry flies to its slot.
        level::show_note("drain");
    });
    scenario.then("wait 5s\n", [] { EXPECT_TRUE(gui::element_named("wnd_fclue").show); });
    search_fixture::play_chapter(game, 1, [&](long frame) {
        if (frame == 0) {
            player::hzoom_shown = true;
            level::show_note("hint1");
        }
        if (!closeup_seen && gui::element_named("wnd_ho").opacity > 0) {
            closeup_seen = true;
            note_over_closeup = note_opacity();
        }
        if (gui::element_named("wnd_fclue").opacity > 0)
            note_over_clue = std::max(note_over_clue, note_opacity());
        return scenario.feed(frame);
    });
    EXPECT_EQ(note_over_closeup, 0);
    EXPECT_EQ(note_over_clue, 0);
}

}  // namespace
