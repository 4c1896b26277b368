// The scene hint and the close-up hint: what they point at, what they leave alone, and their
// recharge in seventy seconds of real time.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/particle_systems.h"
#include "engine/app.h"
#include "engine/headless.h"
#include "gui/element_list.h"
#include "level/level.h"
#include "resources/loc_tables.h"
#include "search_fixture.h"

using level_fixture::FixtureGame;
using search_fixture::Placed;
using search_fixture::Scenario;

namespace {

level::tlevel& scene = level::level;

const char* const scene_hint_button = "click 68 703\n";
const char* const closeup_hint_button = "click 512 734\n";

// The centres of the rings of light the hints leave, newest last.
std::vector<std::pair<float, float>> hint_rings() {
    std::vector<std::pair<float, float>> rings;
    const effects::TParticleSystem& overlay = *effects::particle_systems[4];
    for (int i = 0; i < overlay.count; ++i) {
        const effects::TParticle& particle = overlay.particles[static_cast<size_t>(i)];
        // The pointer's own click ring starts tiny; the hint's start at scale 1 and 2.
        if (particle.image_name() == "phint" && particle.scale > 0.5f) {
            rings.emplace_back(particle.x, particle.y);
        }
    }
    return rings;
}

bool ring_at(float x, float y) {
    for (const auto& [rx, ry] : hint_rings()) {
        // Half a pixel of tolerance absorbs float rounding and is far below the spacing of the
        // objects in these tests.
        if (std::fabs(rx - x) < 0.5f && std::fabs(ry - y) < 0.5f) return true;
    }
    return false;
}

bool scene_hint_enabled() {
    return !gui::element_as<gui::ibutton>("btn_hint")->disabled;
}

// Moves the clock on so that `seconds` have passed since the hint's last use.
void clock_since_use(double used_at, double seconds) {
    // The clock moves by a difference, so the time that frames have already used up is taken off.
    // With used_at 5000, 69.3 seconds and a clock at 5100, it advances 69200 ms to 74300.
    engine::headless::advance_clock(used_at + seconds * 1000 - engine::time_ms());
}

// Goes through use, too early and recharged three times, because a hint that recharges once might
// still fail to do so again. The wait is probed on both sides of 69.5 seconds, where the rounded
// value changes from 69 to 70.
TEST(SceneHint, PointsAtAListedObjectAndChargesAgainWhenSeventySecondsRoundUp) {
    FixtureGame game;
    std::vector<Placed> objects;
    for (int i = 0; i < 10; ++i) {
        const std::string name = "s_" + std::to_string(i);
        // The objects stand 80 pixels apart, from x = 100 to 820, so a ring can match one of them
        // at most.
        objects.push_back({name, 100.0f + 80 * i, 300});
        search_fixture::write_picture(game, "scene1", name, 30, 30, 0xFFC0A020);
    }
    search_fixture::write_level(game, "scene1", objects, {});
    double used_at = 0;
    Scenario scenario;
    // The steps are queued here and run later, inside play_chapter. They hold used_at by
    // reference, so it has to be declared outside the loop and outlive the run.
    for (int use = 0; use < 3; ++use) {
        scenario.then(std::string("wait 1s\n") + scene_hint_button + "wait 100ms\n", [&] {
            EXPECT_FALSE(scene.hint_ready);
            EXPECT_FALSE(scene_hint_enabled());
            int pointed = -1;
            for (int i = 0; i < 10; ++i) {
                if (ring_at(scene.search_objs[i].x, scene.search_objs[i].y)) pointed = i;
            }
            EXPECT_GE(pointed, 0);
            // Ten objects are placed but indices 0 to 7 are the listed ones, so a hint at 8 or 9
            // would point at something the player is not asked to find.
            EXPECT_LT(pointed, 8) << "the last two are not in the list";
            used_at = scene.hint_used_at;
            clock_since_use(used_at, 69.3);
        });
        // The wait lets the game run with the moved clock before hint_ready is read; moving the
        // clock does not by itself update the flag.
        scenario.then("wait 2\n", [&] {
            EXPECT_FALSE(scene.hint_ready) << "69.3 s round to 69";
            clock_since_use(used_at, 69.6);
        });
        scenario.then("wait 2\n", [&] {
            EXPECT_TRUE(scene.hint_ready) << "69.6 s round to 70";
            EXPECT_TRUE(scene_hint_enabled());
        });
    }
    search_fixture::play_chapter(game, 1, [&](long frame) {
        // The mode is set before the scenario gets its first frame, so the first click already
        // meets the intended mode.
        if (frame == 0) scene.mode = "ispy";
        return scenario.feed(frame);
    });
}

// Items lying about come first, then close-up spots, then things with something to say; with
// nothing left to point at, the button keeps its charge. In the trail it only reminds.
TEST(SceneHint, InQuestModePointsAtItemsThenSpotsThenCommentsAndElseKeepsItsCharge) {
    FixtureGame game;
    // The objects are listed in the reverse of the order the hint should choose them, so a hint
    // that simply took the first entry would fail. The steps below address them by position: 3 is
    // the key and 2 the chest.
    search_fixture::write_level(game, "scene1", {},
                                {{"q_door", 700, 300, "static"},
                                 {"q_lamp", 50, 60, "static"},
                                 {"q_chest", 800, 350, "star"},
                                 {"q_key", 500, 200, "item"}});
    // A trail along the top edge, far from the lamp.
    search_fixture::write_picture(game, "scene1", "trail", 1000, 1, 0xFFFF0000);
    // Seventy-one seconds is past the limit however it is rounded. The lambda reads hint_used_at
    // when it is called, so it measures from the latest click.
    auto recharge = [] { clock_since_use(scene.hint_used_at, 71); };
    Scenario scenario;
    scenario.then(std::string("wait 1s\n") + scene_hint_button + "wait 100ms\n", [&] {
        EXPECT_TRUE(ring_at(500, 200)) << "the key";
        // Once taken, the key is no longer a candidate, so the next click has to fall through to
        // the chest.
        scene.quest_objs[3].state = "inv";
        recharge();
    });
    scenario.then(std::string("wait 2\n") + scene_hint_button + "wait 100ms\n", [&] {
        EXPECT_TRUE(ring_at(800, 350)) << "the chest";
        scene.quest_objs[2].state = "open";
        recharge();
    });
    scenario.then(std::string("wait 2\n") + scene_hint_button + "wait 100ms\n", [&] {
        EXPECT_TRUE(ring_at(50, 60)) << "the lamp, whose comment is missing";
        EXPECT_FALSE(ring_at(700, 300)) << "the door has nothing to say";
        // The text "0" stands for having nothing to say, as for the door, whereas a missing entry
        // still draws the hint. With it added, no target is left for the next click.
        resources::loc_strings.Add("scene1_q_lamp", "0");
        recharge();
    });
    double used_at = 0;
    // Takes the time of use in a step of its own, after the recharge, so that the next step can
    // show that a click without a target leaves it unchanged.
    scenario.then(std::string("wait 2\n"), [&] { used_at = scene.hint_used_at; });
    scenario.then(std::string(scene_hint_button) + "wait 100ms\n", [&] {
        EXPECT_TRUE(scene.hint_ready);
        EXPECT_EQ(scene.hint_used_at, used_at);
        scene.mode = "trail";
    });
    scenario.then(std::string(scene_hint_button) + "wait 100ms\n", [&] {
        EXPECT_TRUE(gui::element_named("wnd_mes").show);
        EXPECT_EQ(gui::element_named("text_mes").caption, resources::loc_strings.Get("trail_hint"));
        EXPECT_TRUE(scene.hint_ready);
    });
    search_fixture::play_chapter(game, 1, [&](long frame) {
        // The door needs its "0" before the first click; otherwise its missing text would make it
        // a target as well as the lamp.
        if (frame == 0) resources::loc_strings.Add("scene1_q_door", "0");
        return scenario.feed(frame);
    });
}

// This recharge compares the time without rounding, unlike the scene's: 69.9 seconds would round
// to 70 but must still leave the hint uncharged, while 70.2 is enough.
TEST(CloseUpHint, PointsAtAListedEntryAndChargesAgainAfterMoreThanSeventySeconds) {
    FixtureGame game;
    search_fixture::write_level(game, "scene1", {}, {{"q_chest", 800, 350, "star"}});
    std::vector<Placed> entries;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "ho_" + std::to_string(i);
        entries.push_back({name, 40.0f + 80 * i, 100});
        search_fixture::write_picture(game, "scene1", name, 20, 20, 0xFF20C040);
    }
    // The ninth entry gets no picture here and stays outside the loops, which look at indices 0 to
    // 7.
    entries.push_back({"ho_room", 0, 0});
    search_fixture::write_closeup_list(game, "q_chest", entries);
    double used_at = 0;
    Scenario scenario;
    scenario.then(std::string("wait 2s\n") + closeup_hint_button + "wait 100ms\n", [&] {
        EXPECT_FALSE(scene.ho_hint_ready);
        int pointed = -1;
        // The constants in the check already contain half of the 20-pixel picture: 112 + 10 = 122
        // and 84 + 10 = 94. An item at (200, 100) therefore has its ring at (322, 194).
        for (int i = 0; i < 8; ++i) {
            // Rings sit on the picture's centre: the area's corner (112, 84) plus 10.
            if (ring_at(122 + scene.ho_items[i].x, 94 + scene.ho_items[i].y)) pointed = i;
        }
        EXPECT_GE(pointed, 0);
        EXPECT_LT(pointed, 7) << "the eighth is not in the list";
        used_at = scene.ho_hint_used_at;
        clock_since_use(used_at, 69.9);
    });
    scenario.then("wait 2\n", [&] {
        EXPECT_FALSE(scene.ho_hint_ready);
        clock_since_use(used_at, 70.2);
    });
    scenario.then("wait 2\n", [] {
        EXPECT_TRUE(scene.ho_hint_ready);
        EXPECT_FALSE(gui::element_as<gui::ibutton>("btn_helpho")->disabled);
    });
    search_fixture::play_chapter(game, 1, [&](long frame) {
        // Opens the close-up of spot 0, the chest, before the script starts, so its first wait
        // passes with the close-up already requested.
        if (frame == 0) search_fixture::open_spot_closeup(0);
        return scenario.feed(frame);
    });
}

}  // namespace
