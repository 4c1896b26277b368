// The interpreter of the quest rules: one try runs every matching rule of the scene in order,
// and the scene's checks wherever they stand.
#include "level/quest_rules.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/frame_state.h"
#include "level/level.h"
#include "level/level_hooks.h"
#include "level/messages.h"
#include "level/quest_sparks.h"
#include "resources/sounds.h"
#include "resources/text_keys.h"

namespace level {

namespace {

// Listed in scene order, one for each scene. All but q_lazer are names that rules give to an
// object, so renaming a result in the tables means renaming it here too.
constexpr std::array<std::string_view, 12> puzzle_hotspots = {
    "q_trans",   "q_osafe",  "q_luk",  "q_unlock", "q_tent", "q_photo",
    "q_bottle2", "q_statue", "q_maze", "q_lazer",  "q_map2", "q_micro1"};

// Does not check the index; callers must have tested it. It returns a reference, so a rename is
// seen by the rules that follow in the same try.
tscene_obj& object_at(int index) {
    return level.quest_objs[index];
}

bool valid(int index) {
    return index >= 0 && index < std::min(level.quest_count, table_capacity);
}

// The order of the pair matters: the same two objects swapped do not match. Null alternatives are
// skipped, and a row without a second object matches nothing.
bool names_match(const QuestRule& rule, const tscene_obj& first, const tscene_obj& second) {
    if (!rule.second || second.name != rule.second) return false;
    return std::any_of(rule.first.begin(), rule.first.end(),
                       [&](const char* name) { return name && first.name == name; });
}

// Looks at names only, not states, so a used-up object still counts as long as it has the name.
int count_named(const char* name) {
    return static_cast<int>(
        std::count_if(level.quest_objs.begin(), level.quest_objs.begin() + level.quest_count,
                      [&](const tscene_obj& object) { return object.name == name; }));
}

bool exists(const char* name) {
    return level.quest_obj_exists(name);
}

bool check_holds(const QuestRule& rule) {
    if (rule.counted && count_named(rule.counted) != rule.count) return false;
    if (rule.absent && exists(rule.absent)) return false;
    return std::all_of(rule.present.begin(), rule.present.end(),
                       [](const char* name) { return !name || exists(name); });
}

// An index that is not valid changes nothing. The burst comes last so that it appears at the new
// place and in the size of the new picture.
void change_object(int index, const NameChange& change) {
    if (!valid(index)) return;
    tscene_obj& object = object_at(index);
    object.name = change.to;
    if (change.state) object.state = change.state;
    object.x += change.dx;
    object.y += change.dy;
    if (change.burst) burst_over(index);
}

// Changes run in list order, so a later one sees the names given by an earlier one.
void change_names(const QuestRule& rule, int subject, int other) {
    if (rule.also_while && !exists(rule.also_while)) return;
    for (const NameChange& change : rule.also) {
        // Unused entries of the fixed array have no `to` and are skipped.
        if (!change.to) continue;
        if (change.who == NameChange::Who::first_object) {
            change_object(subject, change);
        } else if (change.who == NameChange::Who::second_object) {
            change_object(other, change);
        } else {
            for (int i = 0; i < level.quest_count; ++i) {
                if (object_at(i).name != change.from) continue;
                change_object(i, change);
                if (change.first_only) break;
            }
        }
    }
}

void run_check(const QuestRule& rule) {
    // A check has no pair, and the -1 indices make changes aimed at the first or second object do
    // nothing.
    change_names(rule, -1, -1);
    if (rule.story_message) show_story_message(rule.story_message);
    if (rule.check_sound) resources::sounds.PlaySound(rule.check_sound, false);
    if (rule.mode) level.mode = rule.mode;
}

void run_rule(const QuestRule& rule, int subject, int other) {
    if (rule.kind == QuestRule::Kind::mark) {
        resources::sounds.PlaySound(rule.action.sound, false);
        change_names(rule, subject, other);
        return;
    }
    // The table row is const and shared by all tries, so keep_while adjusts a copy.
    RuleAction action = rule.action;
    if (rule.keep_while) action.keep_subject = exists(rule.keep_while);
    apply_rule(subject, other, action);
    // Must follow apply_rule, which leaves a kept object's state as it was.
    if (action.keep_subject && rule.kept_goes_to_bar) object_at(subject).state = "inv";
    if (rule.loop_sound) resources::sounds.PlaySound(rule.loop_sound, true);
    change_names(rule, subject, other);
    if (rule.open_puzzle) open_puzzle_if_any(rule.open_puzzle);
}

// A result that lands in the bar or on the pointer stays an inventory item.
std::string result_state_of(const tscene_obj& target, const std::string& result_state) {
    if (target.state == "inv" || target.state == "select") return "inv";
    return result_state;
}

void transform(tscene_obj& target, const tscene_obj& subject, const RuleAction& action) {
    const std::string state = result_state_of(target, action.result_state);
    // An object held on the pointer takes the place of the one it was used with.
    if (target.state == "select") {
        target.x = subject.x;
        target.y = subject.y;
    }
    target.state = state;
    target.name = action.result_name;
    target.visited = false;
    // The shift is meant for the scene only: q_water at (100, 100) with shift 29, 93 gives a
    // bucket at (129, 193), while a result in the bar is not moved.
    if (state != "inv" && state != "select") {
        target.x += action.dx;
        target.y += action.dy;
    }
    // A reward pulses in the scene, then jumps into the bar.
    if (state == "item") target.state = "new";
}

}  // namespace

bool is_puzzle_hotspot(const std::string& name) {
    return std::find(puzzle_hotspots.begin(), puzzle_hotspots.end(), name) != puzzle_hotspots.end();
}

void open_puzzle_if_any(const std::string& name) {
    if (level.mode == "trail" || !is_puzzle_hotspot(name)) return;
    open_puzzle(name);
    // Uses up the click so that nothing else handles it after the puzzle has opened.
    core::clicked = false;
}

// Both indices must be valid, as they are not checked here. A "mes" action returns early: no
// sound, no burst, nothing used up and the click left standing.
void apply_rule(int subject, int other, const RuleAction& action) {
    tscene_obj& first = object_at(subject);
    tscene_obj& target = object_at(other);
    const std::string_view message = action.message;
    if (std::string_view(action.result_state) == "mes") {
        show_quick_message(action.message, 0);
        return;
    }
    // Added before the comparison with need, so the current use counts. The first object is used
    // up even when need is not yet reached.
    target.qid += action.add;
    if (!action.keep_subject) first.state = "nil";
    if (target.qid >= action.need && std::string_view(action.result_name) != "nil")
        transform(target, first, action);
    resources::sounds.PlaySound(*action.sound ? action.sound : "select", false);
    core::clicked = false;
    if (!message.empty()) {
        const bool done = target.qid >= action.need;
        show_quick_message(resources::rule_message_key(message, done), 0);
    }
    burst_over(other);
}

// Goes through all rows without stopping at the first match, so one try can run several. Checks
// run even if the pair matches nothing, but they do not affect the return value.
bool use_item(int subject, int other) {
    if (level.mode == "trail" || !valid(subject) || !valid(other)) return false;
    bool matched = false;
    for (const QuestRule& rule : scene_rules(level.scene_name)) {
        if (rule.kind == QuestRule::Kind::check) {
            if (check_holds(rule)) run_check(rule);
            continue;
        }
        // Names are read again for each row, so a row sees what the rows above it have just
        // changed; row order in the tables therefore matters.
        if (!names_match(rule, object_at(subject), object_at(other))) continue;
        matched = true;
        run_rule(rule, subject, other);
    }
    return matched;
}

}  // namespace level
