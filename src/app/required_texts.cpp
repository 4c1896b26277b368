/*
 * Works out which texts the game can ask for, each with its table, key and use. fixed_texts covers
 * what belongs to no single scene, chapter_texts the diary, and scene_texts one scene. For a
 * scene, SceneReach starts from the placed objects and follows rules and puzzle edits until a pass
 * brings nothing new, then turns the names it reached into keys. It ignores the order of play and
 * never removes a quest object, so it gathers what could appear rather than what one playthrough
 * shows.
 */
#include "app/required_texts.h"

#include <algorithm>
#include <map>
#include <set>

#include "gui/screen_table.h"
#include "level/quest_rules.h"
#include "level/search_frame.h"
#include "level/trail_ending.h"
#include "puzzles/puzzle_table.h"
#include "resources/text_keys.h"

namespace app {

namespace {

// What an object of a name can be while the scene is played.
struct Kinds {
    bool standing = false;  // "static": answers a click with its comment
    bool in_bar = false;    // an item in or on its way into the bar, or on the pointer
    // add compares the kinds before and after a merge with this, to tell whether the pass learned
    // anything.
    bool operator==(const Kinds&) const = default;
};

// A close-up spot ("star") turns into its reward, which goes into the bar.
Kinds kinds_of_state(const std::string& state) {
    // States outside these lists give neither kind: the object is known to the rules but needs no
    // text of its own. For example, "star" gives standing false and in_bar true.
    return {state == "static", state == "item" || state == "new" || state == "inv" ||
                                   state == "select" || state == "star"};
}

// The objects of one scene as far as its level file, rules and puzzle can make them.
class SceneReach {
public:
    // Does all the following of rules; texts afterwards only reads the result.
    SceneReach(std::string scene, std::span<const PlacedObject> objects);
    std::vector<NeededText> texts() const;

private:
    // Accepts null, since the rule tables leave unused names null.
    bool known(const char* name) const { return name && quest_.count(name) > 0; }
    Kinds kinds(const char* name) const;
    void add(const char* name, Kinds kinds);
    // Called again on each pass, so needed_ collects repeats; without_repeats drops them in
    // scene_texts.
    void need(std::string key, std::string use) {
        needed_.push_back({TextTable::strings, std::move(key), std::move(use)});
    }
    void follow_rule(const level::QuestRule& rule);
    void follow_action(const level::QuestRule& rule);
    void follow_changes(const level::QuestRule& rule);
    void follow_puzzle();

    std::string scene_;
    // Each reachable name with all the kinds it can have. Entries are added or widened, never
    // taken out.
    std::map<std::string, Kinds> quest_;
    std::set<std::string> search_;  // names listed in the search
    std::vector<NeededText> needed_;
    // Set when a pass adds a name or a kind, which calls for another pass.
    bool changed_ = false;
};

SceneReach::SceneReach(std::string scene, std::span<const PlacedObject> objects)
    : scene_(std::move(scene)) {
    for (const PlacedObject& object : objects) {
        if (!object.quest) {
            // An object already found at the start is not in the list, so its name is not needed.
            if (object.state != "found") search_.insert(object.name);
            continue;
        }
        add(object.name.c_str(), kinds_of_state(object.state));
    }
    // Every rule can act once its objects exist, and what it makes may meet further rules.
    do {
        // One pass is not enough when a rule stands before the one that makes its object. If rule
        // 1 needs C and rule 2 makes C from A and B, the first pass adds C and the second follows
        // rule 1. The last pass is the one that changes nothing.
        changed_ = false;
        for (const level::QuestRule& rule : level::scene_rules(scene_))
            follow_rule(rule);
        follow_puzzle();
    } while (changed_);
}

Kinds SceneReach::kinds(const char* name) const {
    auto found = name ? quest_.find(name) : quest_.end();
    return found == quest_.end() ? Kinds{} : found->second;
}

// Null, empty and "nil" all mean that no object results. Kinds are merged, not replaced: a name
// standing in one place and in the bar in another keeps both, and then needs both its comment and
// its bar name.
void SceneReach::add(const char* name, Kinds kinds) {
    if (!name || !*name || std::string_view(name) == "nil") return;
    // emplace leaves an existing entry untouched, so before holds its old kinds.
    auto [at, inserted] = quest_.emplace(name, kinds);
    const Kinds before = at->second;
    at->second.standing = before.standing || kinds.standing;
    at->second.in_bar = before.in_bar || kinds.in_bar;
    // A new name counts even with neither kind, because knowing it can be enough for another rule
    // to act.
    changed_ = changed_ || inserted || !(before == at->second);
}

void SceneReach::follow_rule(const level::QuestRule& rule) {
    using Kind = level::QuestRule::Kind;
    if (rule.kind == Kind::check) {
        // A check without a counted object is always followed; with one, it waits until that name
        // is known.
        if (rule.counted && !known(rule.counted)) return;
        follow_changes(rule);
        if (rule.story_message) need(rule.story_message, "a story message of the scene's rules");
        return;
    }
    const bool first_known =
        std::any_of(rule.first.begin(), rule.first.end(), [&](const char* n) { return known(n); });
    // One known object of the first list is enough, but the second must be known too. A rule that
    // fails here is tried again on the next pass.
    if (!first_known || !known(rule.second)) return;
    if (rule.kind == Kind::apply) follow_action(rule);
    follow_changes(rule);
}

void SceneReach::follow_action(const level::QuestRule& rule) {
    const level::RuleAction& action = rule.action;
    const std::string message = action.message;
    // Here the result is only a message: its key is used as it stands and no object is made.
    if (std::string_view(action.result_state) == "mes") {
        need(message, "a message of the scene's rules");
        return;
    }
    // A result made from an item in the bar stays in the bar.
    Kinds made = kinds_of_state(action.result_state);
    made.in_bar = made.in_bar || kinds(rule.second).in_bar;
    add(action.result_name, made);
    if (message.empty()) return;
    // The message has two keys, chosen by the flag. With add 1 and need 3 both are wanted; with
    // add 1 and need 1 only this one is.
    need(resources::rule_message_key(message, true), "a message of the scene's rules");
    // Short of what it needs, the target shows the message itself.
    if (action.add < action.need)
        need(resources::rule_message_key(message, false), "a message of the scene's rules");
}

void SceneReach::follow_changes(const level::QuestRule& rule) {
    using Who = level::NameChange::Who;
    for (const level::NameChange& change : rule.also) {
        if (!change.to) continue;
        Kinds from;
        if (change.who == Who::named) {
            // A change to a named object matters only once that object can exist.
            if (!known(change.from)) continue;
            from = kinds(change.from);
        } else if (change.who == Who::second_object) {
            from = kinds(rule.second);
        } else {
            // Which of the first objects was used is not known here, so the new name gets the
            // kinds of all of them together.
            for (const char* first : rule.first) {
                from.standing = from.standing || kinds(first).standing;
                from.in_bar = from.in_bar || kinds(first).in_bar;
            }
        }
        // Without a state of its own, the change is a mere renaming and the kinds carry over. The
        // old name stays known as well, since it can be met before the change.
        add(change.to, change.state ? kinds_of_state(change.state) : from);
    }
}

void SceneReach::follow_puzzle() {
    for (const puzzles::PuzzleInfo& puzzle : puzzles::puzzle_table()) {
        if (scene_ != puzzle.scene) continue;
        for (const puzzles::LevelEdit& edit : puzzle.edits) {
            if (!edit.new_name) continue;
            if (edit.search_table) {
                // In the search list a renaming replaces the name. Nothing to erase means the name
                // was not listed or an earlier pass has already renamed it, so the edit is not
                // applied.
                if (search_.erase(edit.name) == 0) continue;
                const bool found = edit.new_state && std::string_view(edit.new_state) == "found";
                // The insert must stand left of the ||: with changed_ first, a true value would
                // skip it and lose the name. An edit to "found" only takes the old name away.
                if (!found) changed_ = search_.insert(edit.new_name).second || changed_;
            } else if (known(edit.name)) {
                add(edit.new_name,
                    edit.new_state ? kinds_of_state(edit.new_state) : kinds(edit.name));
            }
        }
    }
}

// Gathers the keys from the finished sets. The order matters, because without_repeats keeps the
// first use of a key.
std::vector<NeededText> SceneReach::texts() const {
    std::vector<NeededText> texts;
    auto strings = [&](std::string key, std::string use) {
        texts.push_back({TextTable::strings, std::move(key), std::move(use)});
    };
    strings(resources::start_message_key(scene_), "the scene's start message");
    if (!level::is_last_scene(scene_))
        strings(resources::search_start_key(scene_), "the message when the search begins");
    if (level::search_shows_caption(scene_))
        strings(resources::search_caption_key(scene_), "the search list's caption");
    if (level::search_shows_names(scene_)) {
        for (const std::string& name : search_)
            strings(name, "the name of \"" + name + "\" in the search list");
    }
    for (const auto& [name, kinds] : quest_) {
        // A puzzle's hotspot opens the puzzle instead of answering.
        if (kinds.standing && !level::is_puzzle_hotspot(name))
            strings(resources::object_key(scene_, name), "the comment of \"" + name + "\"");
        // Not an else: an object that is both standing and in the bar needs a text from each
        // table.
        if (kinds.in_bar) {
            texts.push_back({TextTable::inventory, resources::object_key(scene_, name),
                             "the name of the item \"" + name + "\" in the bar"});
        }
    }
    for (const puzzles::PuzzleInfo& puzzle : puzzles::puzzle_table()) {
        if (scene_ == puzzle.scene) strings(puzzle.help_key(), "the help of the scene's puzzle");
    }
    // Rule messages go last, so a key also used above keeps the description given there.
    texts.insert(texts.end(), needed_.begin(), needed_.end());
    return texts;
}

void add_captions(std::vector<NeededText>& texts, std::span<const gui::ElementRow> rows) {
    for (const gui::ElementRow& row : rows) {
        // Rows without a key have no caption to translate.
        if (row.key) texts.push_back({TextTable::strings, row.key, "a caption of a screen"});
    }
}

// Each key once, the first use kept.
std::vector<NeededText> without_repeats(std::vector<NeededText> texts) {
    std::vector<NeededText> kept;
    std::set<std::pair<TextTable, std::string>> seen;
    for (NeededText& text : texts) {
        // The table is part of the pair, so the same key in strings and in inventory counts as two
        // texts. The set takes its own copy of the key before the text is moved out.
        if (seen.emplace(text.table, text.key).second) kept.push_back(std::move(text));
    }
    return kept;
}

}  // namespace

std::vector<NeededText> fixed_texts() {
    std::vector<NeededText> texts;
    for (std::string_view key : resources::fixed_text_keys())
        texts.push_back({TextTable::strings, std::string(key), "a fixed message or caption"});
    add_captions(texts, gui::screens_before_puzzles());
    add_captions(texts, gui::screens_after_puzzles());
    // These messages are numbered from 1, and the last number is included.
    for (int n = 1; n <= resources::wrong_use_messages; ++n)
        texts.push_back({TextTable::strings, resources::wrong_use_key(n), "a wrong use's message"});
    return without_repeats(std::move(texts));
}

std::vector<NeededText> chapter_texts(int chapter) {
    const std::string number = std::to_string(chapter);
    return {{TextTable::strings, resources::diary_title_key(chapter),
             "the diary's title of chapter " + number},
            {TextTable::strings, resources::diary_page_key(chapter),
             "the diary's page of chapter " + number}};
}

std::vector<NeededText> scene_texts(int scene, std::span<const PlacedObject> objects) {
    // Scene 3 is looked up as "scene3", the form the rules and the puzzle table are matched
    // against.
    return without_repeats(SceneReach("scene" + std::to_string(scene), objects).texts());
}

}  // namespace app
