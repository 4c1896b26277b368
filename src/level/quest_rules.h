#pragma once
// What happens when the player uses one quest object on another: one table of rules per
// scene, read by one interpreter. A rule names its first object (or a few alternatives), its
// second object and what it does; checks are rows that test the scene on every try.
#include <array>
#include <span>
#include <string>

namespace level {

// A name change in further objects of the scene: every object named `from` (only the first
// in table order when first_only) takes the name `to`, and the state `state` when set.
struct NameChange {
    enum class Who { named, first_object, second_object };
    Who who = Who::named;  // first_object and second_object ignore `from`
    const char* from = nullptr;
    const char* to = nullptr;
    const char* state = nullptr;
    bool first_only = false;
    float dx = 0, dy = 0;  // also moves it
    bool burst = false;    // with a burst of sparks over it
};

// The generic action of a rule: the second object turns into result_name in result_state
// ("mes": only message is shown), the first object is used up unless keep_subject.
struct RuleAction {
    const char* result_state = "";
    const char* result_name = "";
    bool keep_subject = false;
    const char* message = "";
    float dx = 0, dy = 0;
    const char* sound = "";
    int need = 0, add = 0;
};

struct QuestRule {
    enum class Kind {
        apply,  // the generic action, then the extras below
        mark,   // only the sound and the name changes; nothing is used up, the click stays
        check,  // no pair: runs when the scene's objects meet the condition
    };
    Kind kind = Kind::apply;
    std::array<const char*, 5> first{};  // alternatives; unused entries stay null
    const char* second = nullptr;
    RuleAction action{};
    // The first object is kept only while an object of this name exists.
    const char* keep_while = nullptr;
    // A kept first object goes back into the bar.
    bool kept_goes_to_bar = false;
    std::array<NameChange, 3> also{};
    // The name changes happen only while an object of this name exists.
    const char* also_while = nullptr;
    const char* loop_sound = nullptr;
    const char* open_puzzle = nullptr;

    // Checks: exactly `count` objects named `counted`, none named `absent`, and objects of
    // both names in `present`; unset parts always hold.
    const char* counted = nullptr;
    int count = 0;
    const char* absent = nullptr;
    std::array<const char*, 2> present{};
    const char* story_message = nullptr;
    const char* mode = nullptr;
    const char* check_sound = nullptr;
};

// The rules of "scene1" to "scene12"; empty for any other name.
std::span<const QuestRule> scene_rules(const std::string& scene_name);

// Tries the current scene's rules for the ordered pair of quest object indices; true when a
// rule acted. Nothing happens in "trail" mode.
bool use_item(int subject, int other);
// The generic action of one rule on the pair.
void apply_rule(int subject, int other, const RuleAction& action);
// The twelve puzzle hotspots open their puzzle, unless the scene is in "trail" mode.
void open_puzzle_if_any(const std::string& name);
bool is_puzzle_hotspot(const std::string& name);

}  // namespace level
