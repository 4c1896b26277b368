// The quest rules of the twelve scenes. Each row: the first object (or its alternatives), the
// second object, and the action's columns in order: result state and name, whether the first
// object is kept, message, shift of the result, sound, need and add.
#include <array>
#include <string_view>

#include "level/quest_rules.h"

namespace level {

namespace {

using K = QuestRule::Kind;
using W = NameChange::Who;
// Names for the third action column, which is keep_subject. With `used`, apply_rule sets the first
// object's state to "nil". The "mes" rows return before that point, so the first object stays as
// it was whatever this column says.
constexpr bool used = false;
// With `kept` the first object keeps its state through apply_rule. A row that also sets
// kept_goes_to_bar then puts it back into the bar.
constexpr bool kept = true;

// clang-format off
const QuestRule scene1[] = {
    {.first = {"q_bucket"}, .second = "q_water", .action = {"item", "q_wbucket", used, "", 29, 93, "bucket_water"}},
    {.first = {"q_bucket"}, .second = "q_water2", .action = {"item", "q_wbucket", used, "", -20, 60, "bucket_water"}},
    {.first = {"q_wbucket"}, .second = "q_key1", .action = {"item", "q_key", used, "", 0, 0, "ext"}},
    {.first = {"q_sdriver"}, .second = "q_case1", .action = {"static", "q_case2", used, "", 0, 0, "vice"}},
    {.first = {"q_pliers"}, .second = "q_case2", .action = {"static", "q_trans", used, "", 0, 0, "vice"},
     .open_puzzle = "q_trans"},
    {.first = {"q_wbucket"}, .second = "q_fire", .action = {"mes", "", used, "scene1_q_wbucket"}},
    {.first = {"q_ext"}, .second = "q_fire", .action = {"static", "q_key1", used, "scene1_q_key", 0, 40, "ext"}},
    {.first = {"q_key"}, .second = "q_case", .action = {"static", "q_case1", used, "", 0, -13, "unlock"}},
};

// The two keys go into q_vice in either order: q_key1 first gives q_vicekey1, q_key2 first gives
// q_vicekey2, and the other key turns either one into q_vicekey. The separate half-way names keep
// the same key from fitting twice. These rows have need 1 and add 1, and qid grows before it is
// compared, so from a qid of 0 a single use is enough. The unlit q_burner on q_vicekey only shows
// a message; it takes q_fburner, made from q_gas, to get q_key.
const QuestRule scene2[] = {
    {.first = {"q_key1"}, .second = "q_vice", .action = {"static", "q_vicekey1", used, "", 0, 0, "vice", 1, 1}},
    {.first = {"q_key2"}, .second = "q_vicekey1", .action = {"static", "q_vicekey", used, "", 0, 0, "vice", 1, 1}},
    {.first = {"q_key2"}, .second = "q_vice", .action = {"static", "q_vicekey2", used, "", 0, 0, "vice", 1, 1}},
    {.first = {"q_key1"}, .second = "q_vicekey2", .action = {"static", "q_vicekey", used, "", 0, 0, "vice", 1, 1}},
    {.first = {"q_burner"}, .second = "q_vicekey", .action = {"mes", "", used, "scene2_q_burner"}},
    {.first = {"q_burner"}, .second = "q_gas", .action = {"item", "q_fburner", used, "", 0, 0, "ext"}},
    {.first = {"q_hammer"}, .second = "q_symbol", .action = {"item", "q_symbol", used, "", 0, 0, "hammer"}},
    {.first = {"q_fburner"}, .second = "q_vicekey", .action = {"item", "q_key", used, "scene2_q_key", 0, -20, "burner"},
     .also = {{{.from = "q_viceoffa", .to = "q_viceoff"}}}},
    {.first = {"q_key"}, .second = "q_safe", .action = {"static", "q_osafe1", used, "", 0, 0, "unlock"}},
    {.first = {"q_symbol"}, .second = "q_osafe1", .action = {"static", "q_osafe", used, "", 0, 0, "vice"}},
};

// The second object is the one that turns into the result, so q_glass itself becomes q_matchfire
// and q_kucha becomes q_axe. This fixes the order of play: q_palka gives q_lopata, q_lopata gives
// q_axe, and q_axe works only on q_lukchain. The message row for q_glass can match only as long as
// that object has not yet been turned into q_matchfire.
const QuestRule scene3[] = {
    {.first = {"q_lop"}, .second = "q_kucha", .action = {"mes", "", used, "scene3_q_lop"}},
    {.first = {"q_lop"}, .second = "q_palka", .action = {"item", "q_lopata", used, "", 0, 0, "vice"}},
    {.first = {"q_machete"}, .second = "q_foliage", .action = {"item", "q_tape", used, "", 0, 0, "dig"}},
    {.first = {"q_match"}, .second = "q_glass", .action = {"item", "q_matchfire", used, "", 0, 0, "match"}},
    {.first = {"q_dyn"}, .second = "q_lukstone", .action = {"static", "q_lukdyn", used, "", 0, 0, "vice"}},
    {.first = {"q_matchfire"}, .second = "q_lukdyn", .action = {"static", "q_lukchain", used, "", 0, 0, "dyn"}},
    {.first = {"q_lopata"}, .second = "q_kucha", .action = {"item", "q_axe", used, "", 0, 0, "dig"}},
    {.first = {"q_axe"}, .second = "q_lukchain", .action = {"static", "q_luk1", used, "", 0, 0, "vice"}},
    {.first = {"q_tape"}, .second = "q_luk1", .action = {"static", "q_luk", used, "", 0, 0, "tape"}},
    {.first = {"q_glass"}, .second = "q_lukdyn", .action = {"mes", "", used, "scene3_q_lukdyn1"}},
};

// Mark rows use nothing up, so a tool can turn into the reward itself: q_tweezers is renamed to
// q_mir1 with state "new". Any of the four q_mir names fits any q_set, and each placed one leaves
// a q_setmir. The check stands below that row so that the try that places the seventh also passes
// the check. The count is exact, so six or eight would fail. Renaming q_lock to q_unlock makes the
// `absent` test fail from then on, which keeps the story message from repeating. No row here makes
// q_mir2.
const QuestRule scene4[] = {
    {.first = {"q_eye"}, .second = "q_eye1", .action = {"static", "q_eyef", used, "", 0, 0, "vice"},
     .also = {{{.from = "q_mouth1", .to = "q_mouth"}, {.from = "q_mouth1a", .to = "q_mir3", .state = "new"}}}},
    {.first = {"q_eyer"}, .second = "q_eye1r", .action = {"static", "q_eyerf", used, "", 0, 0, "vice"},
     .also = {{{.from = "q_mouth1r", .to = "q_mouthr"}, {.from = "q_mouth1ar", .to = "q_mir3", .state = "new"}}}},
    {.kind = K::mark, .first = {"q_tweezers"}, .second = "q_hole", .action = {.sound = "vice"},
     .also = {{{.from = "q_hole", .to = "q_hole1"}, {.from = "q_tweezers", .to = "q_mir1", .state = "new"}}}},
    {.kind = K::mark, .first = {"q_paxe"}, .second = "q_crack1", .action = {.sound = "hammer"},
     .also = {{{.from = "q_crack1", .to = "q_crack2"}}}},
    {.kind = K::mark, .first = {"q_paxe"}, .second = "q_crack2", .action = {.sound = "hammer"},
     .also = {{{.from = "q_crack2", .to = "q_crack3"}}}},
    {.kind = K::mark, .first = {"q_paxe"}, .second = "q_crack3", .action = {.sound = "hammer"},
     .also = {{{.from = "q_crack3", .to = "q_crack4"}, {.from = "q_paxe", .to = "q_mir4", .state = "new"}}}},
    {.first = {"q_stone"}, .second = "q_mirror", .action = {"item", "q_mir1", used, "", 0, 10, "break"}},
    {.first = {"q_mir4", "q_mir3", "q_mir1", "q_mir2"}, .second = "q_set", .action = {"static", "q_setmir", used, "", 0, 0, "vice"}},
    {.kind = K::check, .also = {{{.from = "q_lock", .to = "q_unlock", .first_only = true, .burst = true}}},
     .counted = "q_setmir", .count = 7, .absent = "q_unlock", .story_message = "scene4_q_unlock_end",
     .check_sound = "action"},
    {.first = {"q_star2"}, .second = "q_star1", .action = {"static", "q_star", used, "", 0, 0, "stone"},
     .also = {{{.from = "q_box", .to = "q_box1"}, {.from = "q_pbox", .to = "q_mir1", .state = "new"}}}},
};

// q_pop and q_kruk go onto q_spin3 in either order, through q_spin4 or q_spin4a, and both ways end
// in q_spin. The q_spin row names its changes by first_object and second_object, so just the used
// pair changes and not other objects with those names. The hammer takes three uses: q_water to
// q_water1a, then q_water1b, then q_water1, and only the last one uses it up. For q_tux,
// also_while is tested after the transform, so the q_tuxpit made by this very try can open the
// tent.
const QuestRule scene5[] = {
    {.first = {"q_spin2"}, .second = "q_spin1", .action = {"item", "q_spin3", used, "", 0, 0, "select"}},
    {.first = {"q_pop"}, .second = "q_spin3", .action = {"item", "q_spin4", used, "", 0, 0, "select"}},
    {.first = {"q_kruk"}, .second = "q_spin3", .action = {"item", "q_spin4a", used, "", 0, 0, "select"}},
    {.first = {"q_kruk"}, .second = "q_spin4", .action = {"item", "q_spin", used, "", 0, 0, "vice"}},
    {.first = {"q_pop"}, .second = "q_spin4a", .action = {"item", "q_spin", used, "", 0, 0, "vice"}},
    {.kind = K::mark, .first = {"q_spin"}, .second = "q_water1", .action = {.sound = "water"},
     .also = {{{.who = W::first_object, .to = "q_fish", .state = "new"}, {.who = W::second_object, .to = "q_water1c"}}}},
    // One use of the hammer moves the water on by one step only: the later steps come first.
    {.first = {"q_hammer"}, .second = "q_water1b", .action = {"static", "q_water1", used, "", 0, 0, "break"}},
    {.first = {"q_hammer"}, .second = "q_water1a", .action = {"static", "q_water1b", kept, "", 0, 0, "break"}},
    {.first = {"q_hammer"}, .second = "q_water", .action = {"static", "q_water1a", kept, "", 0, 0, "break"}},
    {.first = {"q_fish"}, .second = "q_tux", .action = {"static", "q_tuxpit", used, "scene5_q_fish", 25, 60, "eat"},
     .also = {{{.from = "q_tentclose", .to = "q_tent"}}}, .also_while = "q_tuxpit"},
};

// Six pieces go onto q_kuski, under four names, and its qid counts them: each use adds 1 and need
// is 6. From a qid of 0 the fifth piece gives 5, which is below 6, so the object stays q_kuski;
// the sixth turns it into q_photo. Each piece is used up at once, even before the count is
// reached. A change in the number of pieces in the scene has to go with a change of need. Several
// rows above give a piece by renaming a further object to a q_kus name with state "new".
const QuestRule scene6[] = {
    {.first = {"q_carms"}, .second = "q_clock1", .action = {"static", "q_clock", used, "", 0, 0, "vice"},
     .also = {{{.from = "q_clocka", .to = "q_kus4", .state = "new"}}}},
    {.first = {"q_stick"}, .second = "q_dlock", .action = {"item", "q_kus3", used, "", 60, 5, "unlock"},
     .also = {{{.from = "q_drawer1", .to = "q_drawer"}}}},
    {.first = {"q_sci"}, .second = "q_prov", .action = {"static", "q_door1", used, "", 72, -4, "unlock"},
     .also = {{{.from = "q_kus0", .to = "q_kus1", .state = "new"}}}},
    {.first = {"q_fduster"}, .second = "q_book0", .action = {"static", "q_book1", used, "", -15, -1, "moving"},
     .also = {{{.from = "q_book0a", .to = "q_kus3", .state = "new"}}}},
    {.first = {"q_kus1", "q_kus2", "q_kus3", "q_kus4"}, .second = "q_kuski",
     .action = {"static", "q_photo", used, "scene6_q_kuski1", 0, 0, "select", 6, 1}},
};

// One fixed chain where each result is the next tool: q_puddle becomes q_sponge2, which turns
// q_plate into q_plate2; that object then becomes q_needle2, which turns q_bottle into q_bottle2.
// Both q_sponge2 and q_needle2 are second objects that changed, while the old q_sponge and
// q_needle are used up.
const QuestRule scene7[] = {
    {.first = {"q_sponge"}, .second = "q_puddle", .action = {"item", "q_sponge2", used, "", 0, 0, "blob"}},
    {.first = {"q_sponge2"}, .second = "q_plate", .action = {"static", "q_plate2", used, "", 0, 0, "pour"}},
    {.first = {"q_needle"}, .second = "q_plate2", .action = {"item", "q_needle2", used, "", 0, 0, "blob"}},
    {.first = {"q_needle2"}, .second = "q_bottle", .action = {"static", "q_bottle2", used, "", 0, 0, "pour"}},
};

// The oil has two targets, q_locka and q_fon1, in either order. Each row keeps it while the other
// target still exists, and keep_while overrides the `used` column: oil on q_locka with q_fon1
// present goes back to the bar, then oil on q_fon1 finds no q_locka and is used up. The check for
// q_pipes and q_statue2 has no `absent`, so it can pass on several tries; after the first no
// q_valve1 is left to rename, and it has no sound or message to repeat. q_trowela gets the state
// "item" directly, without the "new" step that transform adds.
const QuestRule scene8[] = {
    {.first = {"q_st1", "q_st2", "q_st3"}, .second = "q_con", .action = {"static", "q_fin", used, "", 0, 0, "vice"}},
    {.kind = K::check, .also = {{{.from = "q_nokey", .to = "q_wrench", .state = "new", .first_only = true, .burst = true}}},
     .counted = "q_fin", .count = 3, .absent = "q_wrench", .check_sound = "stone"},
    {.first = {"q_wrench"}, .second = "q_valve", .action = {"static", "q_valve2", used, "", 0, 0, "vice"},
     .also = {{{.from = "q_statue2", .to = "q_statue"}}}, .loop_sound = "fountain"},
    {.first = {"q_wrench"}, .second = "q_fon1", .action = {"mes", "", used, "scene8_q_fon1"}},
    {.first = {"q_wrench"}, .second = "q_fon1a", .action = {"static", "q_fon2", kept, "", 0, 0, "vice"},
     .kept_goes_to_bar = true, .also = {{{.from = "q_key1", .to = "q_key2", .state = "new", .first_only = true}}}},
    {.first = {"q_key2"}, .second = "q_locka", .action = {"mes", "", used, "scene8_q_locka"}},
    {.first = {"q_oil"}, .second = "q_locka", .action = {"static", "q_lock", used, "", 0, 0, "blob"},
     .keep_while = "q_fon1", .kept_goes_to_bar = true},
    {.first = {"q_trowel"}, .second = "q_statue1", .action = {"static", "q_statue2", used, "", 0, 0, "dig"}},
    {.first = {"q_glue"}, .second = "q_ppipe", .action = {"item", "q_pipeg", used, "", 0, 0, "blob"}},
    {.first = {"q_pipeg"}, .second = "q_pipes1", .action = {"static", "q_pipes", used, "", 0, 0, "vice"}},
    {.kind = K::check, .also = {{{.from = "q_valve1", .to = "q_valve"}}}, .present = {"q_pipes", "q_statue2"}},
    {.first = {"q_oil"}, .second = "q_fon1", .action = {"static", "q_fon1a", used, "", 0, 0, "blob"},
     .keep_while = "q_locka", .kept_goes_to_bar = true},
    {.first = {"q_key2"}, .second = "q_lock", .action = {"static", "q_statue1", used, "", 50, -130, "unlock"},
     .also = {{{.from = "q_pipes0", .to = "q_pipes1"}, {.from = "q_trowela", .to = "q_trowel", .state = "item"}}}},
};

// The two pieces fit q_door in either order through q_dp1 or q_dp2, and both ways give q_maze. In
// the q_arag row the used lantern is already named q_no when the extra changes run, so the change
// from q_lantern1 reaches only other objects that still have that name. The first_only changes
// turn a single q_man1 or q_nohead into a reward, even if the scene holds several.
const QuestRule scene9[] = {
    {.first = {"q_head"}, .second = "q_body", .action = {"static", "q_man", used, "", 0, 20, "vice"},
     .also = {{{.from = "q_man1", .to = "q_piece1", .state = "new", .first_only = true, .dx = -15, .dy = 26}}}},
    {.first = {"q_mallet"}, .second = "q_loose", .action = {"item", "q_piece2", used, "", 0, 0, "vice"}},
    {.first = {"q_piece1"}, .second = "q_door", .action = {"static", "q_dp1", used, "", 0, 0, "vice"}},
    {.first = {"q_piece2"}, .second = "q_door", .action = {"static", "q_dp2", used, "", 0, 0, "vice"}},
    {.first = {"q_piece1"}, .second = "q_dp2", .action = {"static", "q_maze", used, "", 0, 0, "vice"}},
    {.first = {"q_piece2"}, .second = "q_dp1", .action = {"static", "q_maze", used, "", 0, 0, "vice"}},
    {.first = {"q_rag"}, .second = "q_acetone", .action = {"item", "q_arag", used, "", 0, 20, "blob"}},
    {.first = {"q_knife"}, .second = "q_srag", .action = {"item", "q_rag", used, "", 0, 0, "dig"}},
    {.first = {"q_rag"}, .second = "q_lantern1", .action = {"mes", "", used, "scene9_q_rag1"}},
    {.first = {"q_arag"}, .second = "q_lantern1", .action = {"static", "q_no", used, "", 0, 200, "blob"},
     .also = {{{.from = "q_dark", .to = "q_no", .state = "static"},
               {.from = "q_lantern1", .to = "q_no", .state = "static"},
               {.from = "q_nohead", .to = "q_head", .state = "new", .first_only = true, .burst = true}}}},
};

// All five sign names fit any q_hole, and each hole filled becomes a q_setsign. The check comes
// second so that the twelfth sign starts the trail in the same try. It renames nothing; what stops
// it from running again is the mode "trail", in which use_item returns before it reads any rule.
const QuestRule scene10[] = {
    {.first = {"q_sign", "q_sign1", "q_sign2", "q_sign3", "q_sign4"}, .second = "q_hole",
     .action = {"static", "q_setsign", used, "", 0, 0, "vice"}},
    {.kind = K::check, .counted = "q_setsign", .count = 12, .absent = "q_lazer",
     .story_message = "trail_start", .mode = "trail", .check_sound = "magicalforce"},
};

// A single chain in fixed order: q_fireplace itself becomes q_cstick1, that turns q_map into
// q_map1, and q_ankh fits only q_map1. The resulting q_map2 is one of the puzzle hotspots.
const QuestRule scene11[] = {
    {.first = {"q_cstick"}, .second = "q_fireplace", .action = {"item", "q_cstick1", used, "", 0, 0, "match"}},
    {.first = {"q_cstick1"}, .second = "q_map", .action = {"static", "q_map1", used, "", 0, 0, "match"}},
    {.first = {"q_ankh"}, .second = "q_map1", .action = {"static", "q_map2", used, "", 0, 0, "vice"}},
};

// The lighter and the liquid work on q_bb in either order: the lighter first goes through q_bba,
// the liquid first through q_bb1, and both end in q_bb2. Because the half-way names differ, using
// the same object again matches no row. From q_bb2 on the order is fixed: q_cswabs1, q_dish1, then
// q_micro1, with each reward made out of the second object of its pair.
const QuestRule scene12[] = {
    {.first = {"q_lighter"}, .second = "q_bb", .action = {"static", "q_bba", used, "", 0, 0, "match"}},
    {.first = {"q_liquid"}, .second = "q_bba", .action = {"static", "q_bb2", used, "", 0, 0, "vice"}},
    {.first = {"q_liquid"}, .second = "q_bb", .action = {"static", "q_bb1", used, "", 0, 0, "vice"}},
    {.first = {"q_lighter"}, .second = "q_bb1", .action = {"static", "q_bb2", used, "", 0, 0, "match"}},
    {.first = {"q_cswabs"}, .second = "q_bb2", .action = {"item", "q_cswabs1", used, "", 0, 0, "blob"},
     .also = {{{.from = "q_bb3", .to = "q_bb4"}}}},
    {.first = {"q_cswabs1"}, .second = "q_dish", .action = {"item", "q_dish1", used, "", 0, 0, "blob"}},
    {.first = {"q_dish1"}, .second = "q_micro", .action = {"static", "q_micro1", used, "", 0, 0, "vice"}},
};
// clang-format on

struct SceneRules {
    // Views a string literal, which lives for the whole program, so no copy is needed.
    std::string_view scene;
    // Views one of the arrays above and takes its length from it, so a new row needs no count
    // changed here. The arrays must stay at namespace scope, as scene_rules hands these views out
    // to callers.
    std::span<const QuestRule> rules;
};

// The size is fixed: a thirteenth scene needs the number raised as well as a new row. A scene
// table that is not listed here is never found by scene_rules.
const std::array<SceneRules, 12> all_scenes = {{
    {"scene1", scene1},
    {"scene2", scene2},
    {"scene3", scene3},
    {"scene4", scene4},
    {"scene5", scene5},
    {"scene6", scene6},
    {"scene7", scene7},
    {"scene8", scene8},
    {"scene9", scene9},
    {"scene10", scene10},
    {"scene11", scene11},
    {"scene12", scene12},
}};

}  // namespace

// Looks the name up from top to bottom and returns a view, not a copy, so the caller reads the
// tables in place and row order is kept.
std::span<const QuestRule> scene_rules(const std::string& scene_name) {
    for (const SceneRules& scene : all_scenes) {
        // Compares whole strings, so "scene1" does not match "scene10" or "scene12".
        if (scene.scene == scene_name) return scene.rules;
    }
    // An empty span makes the loop in use_item run zero times, so a scene without rules just
    // reports that nothing matched.
    return {};
}

}  // namespace level
