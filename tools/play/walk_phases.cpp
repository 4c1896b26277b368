// The steps after the quest: the puzzle, the picture after it, the scene-wide search and the
// trail.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/frame_state.h"
#include "core/paths.h"
#include "core/scene_still.h"
#include "engine/app.h"
#include "engine/headless.h"
#include "gui/element_list.h"
#include "level/level.h"
#include "level/trail.h"
#include "puzzle_solvers.h"
#include "puzzles/puzzle_table.h"
#include "walk_steps.h"

namespace play {

namespace {

using level::level;

// May return null. open_from_hotspot waits until it does not, and the steps planned after that
// wait use the pointer without testing it.
const puzzles::PuzzleInfo* scene_puzzle() {
    return puzzles::puzzle_of_current_scene();
}

// A puzzle that does not open by itself when its quest step is done is opened as a player
// would: by a click on its hotspot, once the scene takes clicks.
void open_from_hotspot(Walker& walker) {
    walker.wait_for(
        "the puzzle window or its hotspot", usual,
        [] {
            const puzzles::PuzzleInfo* puzzle = scene_puzzle();
            // A window that has only begun to show is enough here, but the hotspot counts only
            // once the scene is open and the object is in the level.
            return puzzle && (shown(puzzle->window()) ||
                              (scene_open() && quest_object(puzzle->quest_name())));
        },
        mode_and_windows);
    // Which of the two the wait ended on is known only when this step runs, so the choice is made
    // here and not while planning.
    walker.then([&walker] {
        const puzzles::PuzzleInfo* puzzle = scene_puzzle();
        if (shown(puzzle->window())) return true;
        walker.first([&] { click_object(walker, puzzle->quest_name()); });
        return true;
    });
}

void wait_for_puzzle(Walker& walker) {
    open_from_hotspot(walker);
    // The window may still be fading in, so the steps that act on the puzzle wait for full
    // opacity, 255.
    walker.wait_for(
        "the puzzle window", usual,
        [] { return scene_puzzle() && opacity(scene_puzzle()->window()) == 255; },
        mode_and_windows);
}

// The mode alone would not do: "ispy" is also the mode of the search that follows, so the
// picture's window has to show as well.
void wait_for_picture(Walker& walker) {
    walker.wait_for(
        "the picture after the puzzle", usual,
        [] { return level.mode == "ispy" && shown(scene_puzzle()->picture_window()); },
        mode_and_windows);
}

void plan_solve_steps(Walker& walker) {
    wait_for_puzzle(walker);
    walker.put_notes_away();
    walker.shot("puzzle-start");
    walker.then([&walker] {
        // An empty solver means the puzzle's name has none, and the step then fails with a message
        // that suggests the skip step.
        const PuzzleSolver solve = solver_of(scene_puzzle()->name);
        if (!solve) {
            walker.fail(std::string("no way to solve the puzzle ") + scene_puzzle()->name +
                        " yet; skip it");
        } else {
            // Steps planned inside first go ahead of those already queued, so the solver's clicks
            // come before the "puzzle-solved" shot. The lambda takes locals by reference, which
            // relies on first calling it before it returns.
            walker.first([&] { solve(walker); });
        }
        return true;
    });
    walker.shot("puzzle-solved");
    wait_for_picture(walker);
}

void plan_skip_steps(Walker& walker) {
    wait_for_puzzle(walker);
    // The limit of 160 seconds leaves 10 to spare over the 150 the button needs to fill.
    walker.wait_for(
        "the skip button to charge", skip_charge_time, [] { return level.skip_ready; },
        [] { return "a charge of " + std::to_string(static_cast<int>(level.skip_charge)); });
    click_at(walker, {core::screen_width / 2, core::screen_height / 2 + 320});
    wait_for_picture(walker);
}

void plan_continue_steps(Walker& walker) {
    walker.wait_for(
        "the continue button", usual,
        [] {
            const puzzles::PuzzleInfo* puzzle = scene_puzzle();
            return puzzle && opacity(puzzle->picture_window()) == 255 &&
                   gui::element_named(puzzle->continue_button()).visible;
        },
        mode_and_windows);
    walker.then([&walker] {
        // The name is copied before the click, so the wait keeps watching the same window whatever
        // scene_puzzle returns afterwards.
        const std::string window = scene_puzzle()->picture_window();
        walker.first([&] {
            click_at(walker, control_centre(scene_puzzle()->continue_button()));
            walker.wait_for(
                "the picture to close", quick, [window] { return !shown(window); },
                mode_and_windows);
        });
        return true;
    });
}

bool searching() {
    return level.mode == "ispy" && scene_open();
}

// Each round scans the list afresh, deals with one object at most, and plans the next round with
// one fewer left. The loop ends when the mode is no longer "ispy", and fails if the rounds run out
// first.
void find_search_objects(Walker& walker, int rounds = 400) {
    walker.then([&walker, rounds] {
        if (level.mode != "ispy") return true;
        if (rounds == 0) {
            walker.fail("the search does not end; " + mode_and_windows());
            return true;
        }
        int next = -1;
        for (int i = 0; i < level.search_count && next < 0; ++i) {
            const level::tscene_obj& object = level.search_objs[static_cast<size_t>(i)];
            // Objects that are not listed yet are passed over; a later round picks them up once
            // they are.
            if (object.listed && (object.state == "item" || object.state == "star")) next = i;
        }
        walker.first([&] {
            // With nothing to click, or the scene covered, the round waits a frame. That still
            // uses up a round, so 400 idle frames in a row also end in the failure above.
            if (next < 0 || !searching()) {
                walker.pause_frames(1);
            } else {
                const level::tscene_obj& object = level.search_objs[static_cast<size_t>(next)];
                const bool spot = object.state == "star";
                const std::string name = object.name;
                click_at(walker, {pixel(object.x), pixel(object.y)});
                if (spot) {
                    search_closeup(walker);
                } else {
                    walker.wait_for(
                        "the search object " + name + " to be found", quick,
                        [next] {
                            // The object is looked up again by its index on each check, and any
                            // state other than "item" counts as found.
                            return level.search_objs[static_cast<size_t>(next)].state != "item";
                        },
                        mode_and_windows);
                }
                pause_ms(walker, search_click_gap_ms);
            }
            find_search_objects(walker, rounds - 1);
        });
        return true;
    });
}

void plan_find_all_steps(Walker& walker) {
    walker.wait_for("the search", usual, searching, mode_and_windows);
    if (walker.sheet()) plan_search_sheet(walker, *walker.sheet());
    find_search_objects(walker);
    // The sheet has what it came for once the search is over.
    if (walker.sheet()) {
        // Finishing is a step of its own so that it comes after every round of the search; called
        // directly, it would take effect while the plan is still being made.
        walker.then([&walker] {
            walker.finish();
            return true;
        });
    }
}

// The lamp's light falls 40 pixels left of and 50 above the pointer.
constexpr int light_dx = 40, light_dy = 50;

// Each move takes the light to the unlit point nearest to where it falls now, then plans the next
// move, until the trail is ending or the mode changes.
void sweep(Walker& walker, int moves_left = 5000) {
    walker.then([&walker, moves_left] {
        if (level::trail.ending || level.mode != "trail") return true;
        if (moves_left == 0) {
            walker.fail("the trail does not light up; " + std::to_string(level::trail.percent) +
                        "% lit");
            return true;
        }
        // With the pointer at (512, 384) the light falls at (472, 334), and distances are measured
        // from there.
        const float lx = static_cast<float>(core::mouse_x - light_dx);
        const float ly = static_cast<float>(core::mouse_y - light_dy);
        const level::tpointv* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const level::tpointv& point : level.trail_points) {
            if (point.lit) continue;
            const float d = std::hypot(point.x - lx, point.y - ly);
            if (d < best) {
                best = d;
                nearest = &point;
            }
        }
        walker.first([&] {
            if (nearest && !core::scene_frozen) {
                // The offset is added back to aim the light, and the pointer is kept on the
                // screen. On a screen 1024 wide, a point at x 1000 asks for 1040 and gets 1023, so
                // the light falls at 983.
                const int x =
                    std::clamp(static_cast<int>(nearest->x) + light_dx, 0, core::screen_width - 1);
                const int y =
                    std::clamp(static_cast<int>(nearest->y) + light_dy, 0, core::screen_height - 1);
                walker.then([x, y] {
                    engine::headless::mouse_move(x, y);
                    return true;
                });
                // The lamp lights what lies under it every 50 ms.
                pause_ms(walker, 60);
            } else {
                // Reached when the scene is frozen or every point is lit but the ending has not
                // begun; the wait costs one of the moves.
                walker.pause_frames(1);
            }
            sweep(walker, moves_left - 1);
        });
        return true;
    });
}

void plan_sweep_steps(Walker& walker) {
    // The points must be loaded too: with none in the list, sweep would find nothing to aim at and
    // spend its moves waiting.
    walker.wait_for(
        "the trail", usual,
        [] { return level.mode == "trail" && scene_open() && level.trail_count > 0; },
        mode_and_windows);
    sweep(walker);
}

}  // namespace

void plan_solve(Walker& walker) {
    plan_solve_steps(walker);
}

void plan_skip(Walker& walker) {
    plan_skip_steps(walker);
}

void plan_continue(Walker& walker) {
    plan_continue_steps(walker);
}

void plan_find_all(Walker& walker) {
    plan_find_all_steps(walker);
}

void plan_sweep(Walker& walker) {
    plan_sweep_steps(walker);
}

}  // namespace play
