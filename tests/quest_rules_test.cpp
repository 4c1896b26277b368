// The scenes' quest rules, tried on small object tables the way a click with a held item
// tries them: the held item on the target, then the target on the held item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/frame_state.h"
#include "core/scene_still.h"
#include "engine/headless.h"
#include "frontend/main_menu.h"
#include "gui/element_list.h"
#include "level/level.h"
#include "level/level_hooks.h"
#include "level/messages.h"
#include "level/quest_rules.h"
#include "level_fixture.h"
#include "quest_fixture.h"
#include "resources/loc_tables.h"

using quest_fixture::quest_index;
using quest_fixture::sound_plays;

namespace {

// One object of the table before the try. The default position serves rows in which the place
// plays no part.
struct Placed {
    std::string name;
    std::string state;
    float x = 100, y = 100;
};

// The same object after the try. The position is compared only while the object is in the scene,
// not in the states "nil" and "inv".
struct Expected {
    std::string name;
    std::string state;
    float x = 100, y = 100;
};

// One row: a table, the pair to try and what must be left afterwards. The last two members have
// defaults, so a row spells them out only when it expects something other than a match that uses
// up the click.
struct RuleCase {
    const char* what;
    const char* scene;
    std::vector<Placed> objects;
    int held;  // table indices of the pair
    int target;
    // Needs as many entries as objects: used-up objects stay in the table as "nil" or under a new
    // name, and the count does not change.
    std::vector<Expected> expected;  // the whole table afterwards, in order
    std::string message;             // the quick message's key; empty for none
    // When empty, the sound is not checked at all, which differs from the message, where empty
    // means that none may appear.
    std::string sound;
    bool matched = true;
    bool click_used = true;
};

// Overwrites the live level with the row's table, so rows can follow one another in the same
// running scene. Whatever a row can leave behind has to be reset here, or the next one starts from
// it.
void set_scene(const RuleCase& c) {
    level::level.scene_name = c.scene;
    // Needed between cases because a rule can switch the mode to "trail", where no pair matches
    // any more.
    level::level.mode = "quest";
    level::level.inv_scroll = 0;
    level::level.quest_count = static_cast<int>(c.objects.size());
    for (size_t i = 0; i < c.objects.size(); ++i) {
        level::tscene_obj& object = level::level.quest_objs[i];
        // The object's particle systems live as long as the program, as in the game.
        effects::TParticleSystem* const sparks[] = {object.sparks, object.sparks2};
        // A fresh object drops leftovers of the previous case, such as its visited mark. It would
        // drop the particle pointers as well, so they are saved before and put back after.
        object = level::tscene_obj();
        object.sparks = sparks[0];
        object.sparks2 = sparks[1];
        object.name = c.objects[i].name;
        object.state = c.objects[i].state;
        object.x = c.objects[i].x;
        object.y = c.objects[i].y;
    }
    gui::element_named("text_mes2").caption.clear();
    gui::element_named("wnd_mes2").show = false;
    // The sound check expects exactly one play, so sounds of earlier rows must not remain in the
    // log.
    engine::headless::clear_sound_calls();
}

// As a click with the held item on the target tries the pair.
bool try_pair(int held, int target) {
    // Raised as a real click would raise it; a rule that uses up the click lowers it again, and
    // check reads the outcome from there.
    core::clicked = true;
    const bool forward = level::use_item(held, target);
    // Both calls are made before the results are joined. Written as one || expression, a match in
    // the first order would skip the second call. The second call sees the table as the first one
    // left it, so a hammer blow that renames q_water to q_water1a must not count again in the
    // other order.
    const bool backward = level::use_item(target, held);
    return forward || backward;
}

void check(const RuleCase& c, bool matched) {
    // Adds the row's description to every failure below, since all rows share these lines.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(matched, c.matched);
    // Must hold before the loop, which indexes the live table by the expected entries. ASSERT
    // returns from check only, so the remaining rows are still tried.
    ASSERT_EQ(level::level.quest_count, static_cast<int>(c.expected.size()));
    for (size_t i = 0; i < c.expected.size(); ++i) {
        const level::tscene_obj& object = level::level.quest_objs[i];
        EXPECT_EQ(object.name, c.expected[i].name) << "object " << i;
        EXPECT_EQ(object.state, c.expected[i].state) << object.name;
        // An item in the bar gets its place from the bar and a used-up one has none that matters,
        // so a row need not state them.
        if (object.state != "nil" && object.state != "inv") {
            EXPECT_EQ(object.x, c.expected[i].x) << object.name;
            EXPECT_EQ(object.y, c.expected[i].y) << object.name;
        }
    }
    EXPECT_EQ(gui::element_named("text_mes2").caption, c.message);
    if (!c.sound.empty()) EXPECT_EQ(sound_plays(c.sound), 1) << c.sound;
    EXPECT_EQ(!core::clicked, c.click_used);
}

// Runs `body` between two frames of a scene in play.
void in_a_scene(const std::function<void()>& body) {
    // Frame 0 starts the chapter, frame 1 confirms its message, and frame 2 runs the body and then
    // ends the game by returning false. The body runs inside a single callback, so no frame passes
    // between the cases in it and the tables they set up are changed by nothing but their own
    // calls.
    level_fixture::FixtureGame game;
    game.run([&](long frame) {
        if (frame == 0) frontend::start_chapter(1);
        if (frame == 1) level::message_ok();
        if (frame == 2) body();
        return frame < 2;
    });
}

using P = Placed;
using E = Expected;

// Rows list description, scene, objects, held index, target index, expected table, message and
// sound, then the two flags where they differ from true. In the first row the held q_bucket
// becomes "nil", while q_water at 500, 400 turns into q_wbucket in state "new" at 529, 493, a
// shift of 29 and 93. Shifts can be negative: in scene2 q_vicekey at 50, 60 ends as q_key at 50,
// 40. Expected entries keep the order of the objects, because rules rename entries in place
// instead of adding any.
const std::vector<RuleCase> cases = {
    {"a pick-up made by a rule pulses in the scene, shifted",
     "scene1",
     {{"q_bucket", "select", 300, 300}, {"q_water", "static", 500, 400}},
     0,
     1,
     {{"q_bucket", "nil"}, {"q_wbucket", "new", 529, 493}},
     "",
     "bucket_water"},
    {"a rule with a message shows it with _end once it is done",
     "scene1",
     {{"q_ext", "select"}, {"q_fire", "static", 200, 300}},
     0,
     1,
     {{"q_ext", "nil"}, {"q_key1", "static", 200, 340}},
     "scene1_q_key_end",
     "ext"},
    {"a message rule changes nothing and leaves the click",
     "scene1",
     {{"q_wbucket", "select"}, {"q_fire", "static", 200, 300}},
     0,
     1,
     {{"q_wbucket", "select"}, {"q_fire", "static", 200, 300}},
     "scene1_q_wbucket",
     "",
     true,
     false},
    {"two items of the bar combine whichever is held",
     "scene3",
     {{"q_match", "select"}, {"q_glass", "inv", 280, 702}},
     0,
     1,
     {{"q_match", "nil"}, {"q_matchfire", "inv"}},
     "",
     "match"},
    {"two items of the bar combine whichever is held (other way)",
     "scene3",
     {{"q_match", "inv", 200, 702}, {"q_glass", "select", 400, 300}},
     1,
     0,
     {{"q_match", "nil"}, {"q_matchfire", "inv"}},
     "",
     "match"},
    {"further objects are renamed",
     "scene2",
     {{"q_viceoffa", "static", 10, 10}, {"q_fburner", "select"}, {"q_vicekey", "static", 50, 60}},
     1,
     2,
     {{"q_viceoff", "static", 10, 10}, {"q_fburner", "nil"}, {"q_key", "new", 50, 40}},
     "scene2_q_key_end",
     "burner"},
    {"a renamed object can become a reward",
     "scene4",
     {{"q_eye", "select"},
      {"q_mouth1", "static", 20, 20},
      {"q_eye1", "static", 40, 40},
      {"q_mouth1a", "static", 60, 60}},
     0,
     2,
     {{"q_eye", "nil"},
      {"q_mouth", "static", 20, 20},
      {"q_eyef", "static", 40, 40},
      {"q_mir3", "new", 60, 60}},
     "",
     "vice"},
    {"only the first object of a name is renamed and moved",
     "scene9",
     {{"q_head", "select"},
      {"q_body", "static", 300, 300},
      {"q_man1", "static", 100, 100},
      {"q_man1", "static", 200, 200}},
     0,
     1,
     {{"q_head", "nil"},
      {"q_man", "static", 300, 320},
      {"q_piece1", "new", 85, 126},
      {"q_man1", "static", 200, 200}},
     "",
     "vice"},
    {"a rule without the generic action uses up neither item nor click",
     "scene4",
     {{"q_paxe", "select", 70, 80}, {"q_crack3", "static", 20, 20}},
     0,
     1,
     {{"q_mir4", "new", 70, 80}, {"q_crack4", "static", 20, 20}},
     "",
     "hammer",
     true,
     false},
    {"a kept item goes back into the bar while the other lock is shut",
     "scene8",
     {{"q_oil", "select"}, {"q_locka", "static", 30, 30}, {"q_fon1", "static", 90, 90}},
     0,
     1,
     {{"q_oil", "inv"}, {"q_lock", "static", 30, 30}, {"q_fon1", "static", 90, 90}},
     "",
     "blob"},
    {"the same item is used up once the other lock is open",
     "scene8",
     {{"q_oil", "select"}, {"q_locka", "static", 30, 30}},
     0,
     1,
     {{"q_oil", "nil"}, {"q_lock", "static", 30, 30}},
     "",
     "blob"},
    {"one use of the hammer is one step",
     "scene5",
     {{"q_hammer", "select"}, {"q_water", "static"}},
     0,
     1,
     {{"q_hammer", "select"}, {"q_water1a", "static"}},
     "",
     "break"},
    {"keys fit the vice in either order",
     "scene2",
     {{"q_key1", "select"}, {"q_vicekey2", "static"}},
     0,
     1,
     {{"q_key1", "nil"}, {"q_vicekey", "static"}},
     "",
     "vice"},
    {"no rule for the pair",
     "scene1",
     {{"q_bucket", "select"}, {"q_case", "static"}},
     0,
     1,
     {{"q_bucket", "select"}, {"q_case", "static"}},
     "",
     "",
     false,
     false},
    {"names no rule knows",
     "scene7",
     {{"q_a_name_that_is", "select"}, {"", "static"}},
     0,
     1,
     {{"q_a_name_that_is", "select"}, {"", "static"}},
     "",
     "",
     false,
     false},
    {"a scene without rules",
     "scene13",
     {{"q_bucket", "select"}, {"q_water", "static"}},
     0,
     1,
     {{"q_bucket", "select"}, {"q_water", "static"}},
     "",
     "",
     false,
     false},
};

TEST(QuestRules, EachRuleActsOnThePairAsItsRowSays) {
    in_a_scene([] {
        for (const RuleCase& c : cases) {
            set_scene(c);
            check(c, try_pair(c.held, c.target));
        }
    });
}

// The table is set once per part and then kept across tries, because these rules depend on what
// the earlier tries left behind.
TEST(QuestRules, CountersNeedEveryPieceBeforeTheTargetChanges) {
    in_a_scene([] {
        RuleCase c{"six pieces", "scene6", {}, 0, 0, {}, ""};
        // Six pieces under four names: q_kus1 and q_kus3 come twice, so using one must leave its
        // namesake alone.
        for (const char* piece : {"q_kus1", "q_kus2", "q_kus3", "q_kus4", "q_kus1", "q_kus3"})
            c.objects.push_back({piece, "inv", 200, 702});
        c.objects.push_back({"q_kuski", "static", 500, 300});
        set_scene(c);
        // The pieces take entries 0 to 5, which puts q_kuski at 6. Used pieces stay in the table
        // as "nil", so the index holds throughout.
        const int target = 6;
        for (int piece = 0; piece < 6; ++piece) {
            // Puts the next piece in hand directly, in place of a click on the bar.
            level::level.quest_objs[piece].state = "select";
            EXPECT_TRUE(try_pair(piece, target));
            EXPECT_EQ(level::level.quest_objs[piece].state, "nil");
            const bool last = piece == 5;
            // Pieces 1 to 5 bring the plain message; the sixth brings the one with _end, and with
            // it q_kuski becomes q_photo.
            EXPECT_EQ(gui::element_named("text_mes2").caption,
                      last ? "scene6_q_kuski1_end" : "scene6_q_kuski1");
            EXPECT_EQ(level::level.quest_objs[target].name, last ? "q_photo" : "q_kuski");
        }

        // The hammer stays in hand until the third blow.
        set_scene({"hammer", "scene5", {{"q_hammer", "select"}, {"q_water", "static"}}, 0, 1, {}});
        // Each blow renames the target one step further. The state is checked before a blow, so it
        // covers the hammer after the first and second, and the line after the loop covers the
        // third.
        for (const char* step : {"q_water1a", "q_water1b", "q_water1"}) {
            EXPECT_EQ(level::level.quest_objs[0].state, "select");
            try_pair(0, 1);
            EXPECT_EQ(level::level.quest_objs[1].name, step);
        }
        EXPECT_EQ(level::level.quest_objs[0].state, "nil");

        // The second key into the vice, whichever went in first.
        set_scene({"keys",
                   "scene2",
                   {{"q_key2", "select"}, {"q_key1", "inv"}, {"q_vice", "static"}},
                   0,
                   2,
                   {}});
        // q_key2 goes in first and leaves q_vicekey2, a vice still waiting for q_key1. The second
        // try then gives q_vicekey, the same result as the row in the table that starts from
        // q_vicekey2.
        try_pair(0, 2);
        EXPECT_EQ(level::level.quest_objs[2].name, "q_vicekey2");
        level::level.quest_objs[1].state = "select";
        try_pair(1, 2);
        EXPECT_EQ(level::level.quest_objs[2].name, "q_vicekey");
    });
}

TEST(QuestRules, ScenesChecksRunOnEveryTryAndARuleCanOpenAPuzzle) {
    in_a_scene([] {
        std::vector<std::string> puzzles;
        // Replaces the hook with one that records the names, so the test can see which puzzle was
        // asked for and how often.
        level::hooks.open_puzzle = [&](const std::string& name) { puzzles.push_back(name); };
        set_scene({"radio", "scene1", {{"q_pliers", "select"}, {"q_case2", "static"}}, 0, 1, {}});
        EXPECT_TRUE(try_pair(0, 1));
        EXPECT_EQ(level::level.quest_objs[1].name, "q_trans");
        // Exactly one entry, although try_pair calls use_item twice, and it carries the new name
        // q_trans rather than q_case2.
        EXPECT_EQ(puzzles, std::vector<std::string>{"q_trans"});

        // Seven mirrors in place: the next try, even one no rule knows, opens the lock.
        RuleCase mirrors{"mirrors", "scene4", {{"q_stone", "select"}, {"q_lamp", "static"}},
                         0,         1,        {}};
        // The pair takes entries 0 and 1, the seven mirrors 2 to 8, and the two locks 9 and 10.
        for (int i = 0; i < 7; ++i)
            mirrors.objects.push_back({"q_setmir", "static"});
        mirrors.objects.push_back({"q_lock", "static", 400, 300});
        mirrors.objects.push_back({"q_lock", "static", 500, 300});
        set_scene(mirrors);
        // The lock opens although the result is false: the scene's check runs apart from the rules
        // and does not count as a match for the pair.
        EXPECT_FALSE(try_pair(0, 1));
        EXPECT_EQ(level::level.quest_objs[9].name, "q_unlock");
        // The check opens the first lock only. The second use_item call of the same try must not
        // go on to this one, and the single "action" sound below confirms it.
        EXPECT_EQ(level::level.quest_objs[10].name, "q_lock");
        EXPECT_TRUE(core::scene_frozen);
        // Unlike the quick message, this window holds the finished text and not the key, so the
        // expected value is looked up.
        EXPECT_EQ(gui::element_named("text_mes").caption,
                  resources::loc_strings.Get("scene4_q_unlock_end"));
        EXPECT_EQ(sound_plays("action"), 1);
        // Undoes the freeze and the open message by hand, since set_scene resets neither and the
        // next part needs a scene in play.
        core::scene_frozen = false;
        gui::element_named("wnd_mes").show = false;

        // The twelfth sign lights the way.
        RuleCase signs{"signs", "scene10", {{"q_sign3", "select"}, {"q_hole", "static"}}, 0, 1, {}};
        // Eleven signs are already in place, and the held q_sign3 going into q_hole makes the
        // twelfth.
        for (int i = 0; i < 11; ++i)
            signs.objects.push_back({"q_setsign", "static"});
        set_scene(signs);
        EXPECT_TRUE(try_pair(0, 1));
        EXPECT_EQ(level::level.mode, "trail");
        EXPECT_EQ(sound_plays("magicalforce"), 1);
        // Nothing more happens on the trail.
        level::level.quest_objs[0].state = "select";
        // The pair is restored by hand because set_scene would put the mode back to "quest", and
        // this try has to happen on the trail.
        level::level.quest_objs[0].name = "q_sign";
        level::level.quest_objs[1].name = "q_hole";
        EXPECT_FALSE(try_pair(0, 1));
        EXPECT_EQ(level::level.quest_objs[1].name, "q_hole");
    });
}

}  // namespace
