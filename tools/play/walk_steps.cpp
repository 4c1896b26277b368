// What each step of a walkthrough does, as a player would: find the thing named on the
// screen, click it, and wait until the game shows the click's effect.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "core/frame_state.h"
#include "core/paths.h"
#include "core/scene_still.h"
#include "core/screen_sequence.h"
#include "engine/app.h"
#include "engine/headless.h"
#include "frontend/diary.h"
#include "gui/element_list.h"
#include "level/inventory.h"
#include "level/level.h"
#include "level/trail.h"
#include "puzzles/puzzle_table.h"
#include "resources/draw_image.h"
#include "scene_view.h"
#include "walk_steps.h"
#include "walkthrough.h"

namespace play {

namespace {

using level::level;

// The text for a wait that sees no result. It is built when asked for, so it tells the object's
// state at that moment, or that the object is gone.
std::string state_of(const std::string& name) {
    const level::tscene_obj* object = quest_object(name);
    return (object ? describe(*object) : name + " gone") + "; " + mode_and_windows();
}

// An object still flying matches no state, so an item on its way to the bar does not yet count as
// being there. A missing object matches none either.
bool is_state(const std::string& name, const char* state) {
    const level::tscene_obj* object = quest_object(name);
    return object && object->state == state && !object->flying;
}

// Turns an optional point into the answer a click's callback gives: false, with x and y left
// alone, when there is no point to click.
bool at_point(const std::optional<Point>& point, int& x, int& y) {
    if (!point) return false;
    x = point->x;
    y = point->y;
    return true;
}

// A name the level lacks fails the step at once, before anything is clicked.
void require_object(Walker& walker, const std::string& name) {
    walker.then([&walker, name] {
        // The check sits in a step so that it looks at the level loaded when its turn comes, not
        // the one loaded while planning.
        if (!scene_has_quest_object(name))
            walker.fail("the scene has no object " + name + "; " + mode_and_windows());
        return true;
    });
}

void plan_ok(Walker& walker) {
    walker.wait_for(
        "a message or a found clue to confirm", usual,
        [] { return opacity("wnd_mes") == 255 || opacity("wnd_fclue") == 255; }, mode_and_windows);
    walker.then([&walker] {
        // Should both windows be opaque, the found clue is confirmed first. The button and the
        // window waited for follow from this one choice.
        const bool clue = opacity("wnd_fclue") == 255;
        const std::string window = clue ? "wnd_fclue" : "wnd_mes";
        walker.first([&] {
            click_at(walker, control_centre(clue ? "btn_fclueok" : "btn_mesok"));
            walker.wait_for(
                window + " to close", quick, [window] { return !shown(window); }, mode_and_windows);
        });
        return true;
    });
}

// Confirms the lines of a dialogue one by one: each OK brings up the next line in the same
// window, until the window closes.
void confirm_lines(Walker& walker, int lines_left = 20) {
    // A closed window ends the dialogue only if the scene is no longer frozen. While it is frozen
    // another line may still come, so the wait goes on.
    walker.wait_for(
        "the next line or the dialogue's end", usual,
        [] { return opacity("wnd_mes") == 255 || (!shown("wnd_mes") && !core::scene_frozen); },
        mode_and_windows);
    walker.then([&walker, lines_left] {
        if (!shown("wnd_mes")) return true;
        if (lines_left == 0) {
            walker.fail("the dialogue does not end");
            return true;
        }
        walker.first([&] {
            click_at(walker, control_centre("btn_mesok"));
            // The line must start to fade before the next round. Without this wait the next round
            // would find the same window still at 255 and click OK twice on one line.
            walker.wait_for(
                "the line to go", quick, [] { return opacity("wnd_mes") < 255; }, mode_and_windows);
            confirm_lines(walker, lines_left - 1);
        });
        return true;
    });
}

void plan_dialogue(Walker& walker) {
    walker.wait_for(
        "a story message to confirm", usual, [] { return opacity("wnd_mes") == 255; },
        mode_and_windows);
    confirm_lines(walker);
}

// The item is waited for twice: at rest in the scene before the click, and at rest in the bar
// after it, so a following step can use it straight away.
void plan_take(Walker& walker, const std::string& name) {
    require_object(walker, name);
    walker.wait_for(
        name + " lying in the scene", usual,
        [name] { return scene_open() && is_state(name, "item"); },
        [name] { return state_of(name); });
    click_object(walker, name);
    walker.wait_for(
        name + " in the bar", usual, [name] { return is_state(name, "inv"); },
        [name] { return state_of(name); });
}

// Scrolls the bar until the item shows in it.
void bring_into_view(Walker& walker, const std::string& name, int tries = 21) {
    // Each try clicks the arrow that leads towards the item, lets two frames pass and looks again.
    // The default allows 21 clicks; the check after the last one fails if the item is still out of
    // view.
    walker.then([&walker, name, tries] {
        const level::tscene_obj* item = quest_object(name);
        // A missing item ends the scrolling without a failure here; the click planned after it
        // reports that the item is gone.
        if (!item || level::shown_in_bar(*item)) return true;
        if (tries == 0) {
            walker.fail(name + " cannot be scrolled into view; " + state_of(name));
            return true;
        }
        walker.first([&] {
            click_at(walker, arrow_towards(*item));
            walker.pause_frames(2);
            bring_into_view(walker, name, tries - 1);
        });
        return true;
    });
}

// What the level looked like just before the target was clicked. The steps after the click compare
// against it to tell whether the use had an effect.
struct UseWatch {
    int target = -1;
    std::string target_name, target_state;
    int items = 0;  // of the item's name, in the bar or on the pointer
};

// Several items may share a name, so a count shows that one was spent where a lookup by name would
// still find another: two before and one after means one is gone.
int items_named(const std::string& item) {
    int count = 0;
    for (int i = 0; i < level.quest_count; ++i) {
        const level::tscene_obj& object = level.quest_objs[static_cast<size_t>(i)];
        count += object.name == item && (object.state == "inv" || object.state == "select");
    }
    return count;
}

int index_of(const level::tscene_obj* object) {
    // The subtraction gives a table position only for a pointer into level.quest_objs, which is
    // what callers must pass. Null gives -1.
    return object ? static_cast<int>(object - level.quest_objs.data()) : -1;
}

// The item on the pointer, looked up by its state: the bar re-sorts its items among their
// table positions, so a position taken before the click may hold another item after it.
bool still_held(const std::string& item) {
    for (int i = 0; i < level.quest_count; ++i) {
        const level::tscene_obj& object = level.quest_objs[static_cast<size_t>(i)];
        // The first selected object decides the answer; with nothing on the pointer it is false.
        if (object.state == "select") return object.name == item;
    }
    return false;
}

bool target_changed(const UseWatch& watch) {
    // Looks at the table position noted before the click. Another name there counts as a change
    // just as another state does, so a target replaced by a different object is noticed.
    const level::tscene_obj& hit = level.quest_objs[static_cast<size_t>(watch.target)];
    return hit.name != watch.target_name || hit.state != watch.target_state;
}

// A note that comes up while the item is held is put away with a right click, which puts the
// item back too: the use is then tried again, a few times at most.
void plan_use(Walker& walker, const std::string& item, const std::string& target, int tries = 3) {
    require_object(walker, item);
    require_object(walker, target);
    // The item must rest in the bar, but the target may be in any state, since it can itself be an
    // item in the bar.
    walker.wait_for(
        item + " in the bar and " + target + " in the scene", usual,
        [item, target] { return scene_open() && is_state(item, "inv") && quest_object(target); },
        [item, target] { return state_of(item) + "; " + state_of(target); });
    bring_into_view(walker, item);
    click_object(walker, item);
    walker.wait_for(
        item + " on the pointer", quick, [item] { return is_state(item, "select"); },
        [item] { return state_of(item); });
    // The bar closes the gap the item left in the next frames: a target in the bar is clicked
    // where it then rests.
    walker.pause_frames(2);
    walker.shot("held");
    auto watch = std::make_shared<UseWatch>();
    // The snapshot is taken in its own step, after the item is on the pointer and the bar has
    // settled. Taken while planning, it would describe the level before the earlier steps had run.
    // The shared pointer lets the later steps read what this one writes.
    walker.then([watch, item, target] {
        watch->items = items_named(item);
        const level::tscene_obj* object = quest_object(target);
        watch->target = index_of(object);
        watch->target_name = object ? object->name : "";
        watch->target_state = object ? object->state : "";
        return true;
    });
    click_object(walker, target);
    // Either sign is enough: a rule may spend the item and leave the target as it was, or change
    // the target and leave the item on the pointer.
    walker.wait_for(
        "a rule to act on " + target, quick,
        [watch, item] { return !still_held(item) || target_changed(*watch); },
        [item, target] { return state_of(item) + "; " + state_of(target); });
    walker.then([&walker, watch, item, target, tries] {
        // A rule that keeps the item leaves it on the pointer: back into the bar with it.
        if (still_held(item)) {
            // The right click lands where the pointer already is, so the item goes back without
            // the pointer moving to anything else.
            walker.first([&] { click_at(walker, {core::mouse_x, core::mouse_y}, true); });
        } else if (!target_changed(*watch) && items_named(item) == watch->items && tries > 1) {
            // Reached when the item left the pointer, the target is unchanged and no item was
            // spent, so nothing was used. The whole use is planned again; with three tries that
            // makes two repeats, and the last attempt is accepted as it is.
            walker.first([&] { plan_use(walker, item, target, tries - 1); });
        }
        return true;
    });
}

// Clicks the listed entries of the open close-up one by one until none is left to find.
void find_closeup_entries(Walker& walker, int rounds = 200) {
    // One entry is clicked per round, and each round reads the table anew because the listed
    // entries change as others are found. A closed window or no entries left ends the loop.
    walker.then([&walker, rounds] {
        if (!shown("wnd_ho")) return true;
        int open = -1;
        bool any_left = false;
        // The last table position is left out: with ho_count at 6, positions 0 to 4 are looked at.
        for (int i = 0; i < level.ho_count - 1; ++i) {
            const level::tho_item& entry = level.ho_items[static_cast<size_t>(i)];
            if (entry.kind != "item") continue;
            // Entries not listed yet count as left too, so the loop waits for them instead of
            // ending when the listed ones run out.
            any_left = true;
            if (entry.listed && open < 0) open = i;
        }
        if (!any_left) return true;
        if (rounds == 0) {
            walker.fail("the close-up's entries are not found; " + mode_and_windows());
            return true;
        }
        walker.first([&] {
            if (open >= 0) {
                const level::tho_item& entry = level.ho_items[static_cast<size_t>(open)];
                const std::string name = entry.name;
                // The point is worked out when the click is due, from the entry's index. An entry
                // without a point fails by name.
                walker.click([&walker, open, name](int& x, int& y) {
                    const auto point = entry_point(level.ho_items[static_cast<size_t>(open)]);
                    if (!point) walker.fail("the close-up entry " + name + " shows no picture");
                    return at_point(point, x, y);
                });
                // An entry is found once its kind is no longer "item". Waiting for that keeps the
                // next round from choosing the same entry again.
                walker.wait_for(
                    "the close-up entry " + name + " to be found", quick,
                    [open] { return level.ho_items[static_cast<size_t>(open)].kind != "item"; },
                    mode_and_windows);
                pause_ms(walker, search_click_gap_ms);
            } else {
                walker.pause_frames(1);
            }
            find_closeup_entries(walker, rounds - 1);
        });
        return true;
    });
}

void plan_closeup(Walker& walker, const std::string& spot) {
    require_object(walker, spot);
    // An opacity of 0 is asked of the close-up window so that one still fading out from an earlier
    // search is not taken for the one this click opens.
    walker.wait_for(
        spot + " as a close-up spot", usual,
        [spot] { return scene_open() && is_state(spot, "star") && opacity("wnd_ho") == 0; },
        [spot] { return state_of(spot); });
    walker.click([&walker, spot](int& x, int& y) {
        const level::tscene_obj* object = quest_object(spot);
        if (!object) walker.fail(spot + " is gone before it could be clicked");
        return object && at_point(spot_point(*object), x, y);
    });
    search_closeup(walker);
}

}  // namespace

void click_object(Walker& walker, const std::string& name) {
    // The object is looked up when the click is due, not while planning, because earlier steps may
    // move it, scroll the bar or remove it. A name that has gone by then fails the step.
    walker.click([&walker, name](int& x, int& y) {
        const level::tscene_obj* object = quest_object(name);
        if (!object) {
            walker.fail(name + " is gone before it could be clicked");
            return false;
        }
        return at_point(click_point(*object), x, y);
    });
}

std::string mode_and_windows() {
    return "mode " + level.mode + ", " + open_windows();
}

// The scene takes clicks: nothing covers it and its bar is on screen.
bool scene_open() {
    return core::screen_state == core::state_game && !core::scene_frozen &&
           opacity("wnd_game") == 255 && opacity("wnd_mes") == 0;
}

// The point is fixed when this is called. For something that may still move, pass walker.click a
// callback that works out the place at the time of the click.
void click_at(Walker& walker, Point point, bool right) {
    walker.click(
        [point](int& x, int& y) {
            x = point.x;
            y = point.y;
            return true;
        },
        right);
}

void pause_ms(Walker& walker, double ms) {
    // Below zero means the pause has not begun. The end time is set when the step first runs, so
    // time spent in earlier steps does not shorten it: 400 ms first run at 10000 lets the walk go
    // on from 10400.
    auto until = std::make_shared<double>(-1);
    walker.then([until, ms] {
        if (*until < 0) *until = engine::time_ms() + ms;
        return engine::time_ms() >= *until;
    });
}

void search_closeup(Walker& walker) {
    walker.wait_for(
        "the close-up to open", quick, [] { return opacity("wnd_ho") == 255; }, mode_and_windows);
    // Any sheet is planned between the opening and the first click, while the entries are still to
    // be found.
    if (walker.sheet()) plan_closeup_sheet(walker, *walker.sheet());
    find_closeup_entries(walker);
    walker.wait_for(
        "the close-up to close", usual, [] { return !shown("wnd_ho"); }, mode_and_windows);
}

void plan_prologue(Walker& walker, const std::string& profile) {
    // The logos go by themselves; a click after a second takes each away sooner.
    auto logo = std::make_shared<std::pair<int, double>>(-1, 0);
    // The pair holds the screen state last seen and the time its wait began. It outlives each call
    // because this step runs again and again until the menu state is reached.
    walker.then([&walker, logo] {
        if (core::screen_state == core::state_menu) return true;
        const double now = engine::time_ms();
        // A new screen restarts the clock, so each logo gets its own second before it is clicked.
        if (core::screen_state != logo->first) *logo = {core::screen_state, now};
        if (now - logo->second > 40000) walker.fail("the logos do not end");
        const bool logo_shown = core::screen_state >= 1 && core::screen_state <= 3;
        // A logo first seen at 5000 ms is clicked once the clock passes 6100. The clock then
        // restarts, so a logo that stays is clicked again after another 1.1 seconds, not on each
        // frame.
        if (logo_shown && now - logo->second > 1100) {
            walker.first([&] { click_at(walker, {512, 384}); });
            logo->second = now;
        }
        // False keeps this step waiting for the menu, while a click planned above goes ahead of
        // it.
        return false;
    });
    // The game may ask for a player's name first or go straight to the menu, so either one ends
    // the wait.
    walker.wait_for(
        "the menu", usual,
        [] {
            return opacity("wnd_player") == 255 ||
                   (opacity("wnd_menu") == 255 && !shown("wnd_player"));
        },
        mode_and_windows);
    walker.then([&walker, profile] {
        // When no name is asked for, the walk goes on with the active player and the profile
        // argument is not used.
        if (!shown("wnd_player")) return true;
        walker.first([&] {
            walker.type_and_enter(profile);
            walker.wait_for(
                "the menu after naming the player", usual,
                [] { return opacity("wnd_menu") == 255 && !shown("wnd_player"); },
                mode_and_windows);
        });
        return true;
    });
    walker.click([](int& x, int& y) {
        const Point start = control_centre("btn_1");
        x = start.x;
        y = start.y;
        return true;
    });
    plan_start_from_diary(walker);
}

void plan_start_from_diary(Walker& walker) {
    // Full opacity is not enough, as the diary may still be opening; both must hold before the
    // page is clicked.
    walker.wait_for(
        "the diary to open", usual,
        [] { return opacity("wnd_level") == 255 && !frontend::diary.opening; }, mode_and_windows);
    // Its page fades in within a second.
    pause_ms(walker, 1500);
    // The preview's place is read at the click, once the page has settled, and cut to whole
    // pixels.
    walker.click([](int& x, int& y) {
        x = static_cast<int>(frontend::diary.preview_x);
        y = static_cast<int>(frontend::diary.preview_y);
        return true;
    });
    walker.wait_for(
        "the chapter to start", usual, [] { return core::screen_state == core::state_game; },
        mode_and_windows);
}

void plan_next_chapter(Walker& walker) {
    plan_epilogue(walker);
    plan_start_from_diary(walker);
}

// This only queues steps; nothing is clicked until the walker runs them. A take or a closeup uses
// the step's object, a use needs the target as well, and the other kinds read neither.
void plan_step(Walker& walker, const WalkStep& step) {
    switch (step.kind) {
        case WalkStep::ok:
            plan_ok(walker);
            break;
        case WalkStep::dialogue:
            plan_dialogue(walker);
            break;
        case WalkStep::take:
            plan_take(walker, step.object);
            break;
        case WalkStep::use:
            plan_use(walker, step.object, step.target);
            break;
        case WalkStep::closeup:
            plan_closeup(walker, step.object);
            break;
        case WalkStep::solve:
            plan_solve(walker);
            break;
        case WalkStep::skip:
            plan_skip(walker);
            break;
        case WalkStep::next:
            plan_continue(walker);
            break;
        case WalkStep::find_all:
            plan_find_all(walker);
            break;
        case WalkStep::sweep:
            plan_sweep(walker);
            break;
        case WalkStep::ending:
            plan_ending(walker);
            break;
        case WalkStep::chapter:
            plan_next_chapter(walker);
            break;
    }
}

void plan_epilogue(Walker& walker) {
    // The last chapter ends on the main menu, after the ending.
    if (level.scene_name == "scene10") {
        // on_main_menu also requires the diary and the ending's own window to be gone, so a menu
        // showing behind them does not end the walk early.
        walker.wait_for("the main menu after the ending", usual, on_main_menu, mode_and_windows);
        return;
    }
    // This waits up to 60 seconds instead of the usual 15, because what plays after a chapter
    // comes before the diary.
    walker.wait_for(
        "the diary to open after the chapter", long_wait,
        [] {
            return core::screen_state == core::state_menu && shown("wnd_level") &&
                   opacity("wnd_level") == 255;
        },
        mode_and_windows);
}

}  // namespace play
