// The microscope: put each dish still blurred under the lens, then turn the knobs the fewest
// clicks that bring the reading they show to the number written on the dish.
#include <array>

#include "puzzle_solvers.h"
#include "puzzles/micro1_puzzle.h"
#include "walk_steps.h"

namespace play {

namespace {

using puzzles::micro1;
using puzzles::Micro1Puzzle;

constexpr std::array<Point, Micro1Puzzle::dish_count> dish_centres = {
    Point{362, 564}, Point{512, 564}, Point{662, 564}};
// Points inside the knobs' hit areas: the focus ring's left rim, the side wheel, the drum.
constexpr std::array<Point, Micro1Puzzle::knob_count> knob_points = {
    Point{420, 320}, Point{767, 304}, Point{699, 304}};

using Clicks = std::array<int, Micro1Puzzle::knob_count>;

// A click lowers a knob's position by one, so reaching `to` from `from` takes this many.
int clicks_between(int knob, int from, int to) {
    const int count = puzzles::micro1_knob_positions(knob);
    return ((from - to) % count + count) % count;
}

// The cheapest clicks on each knob that make the knobs' values add up to `target`, or none.
bool clicks_for(int target, Clicks& best) {
    int best_total = -1;
    const auto& at = micro1.knob_positions;
    for (int p0 = 0; p0 < puzzles::micro1_knob_positions(0); ++p0) {
        for (int p1 = 0; p1 < puzzles::micro1_knob_positions(1); ++p1) {
            for (int p2 = 0; p2 < puzzles::micro1_knob_positions(2); ++p2) {
                const int sum = puzzles::micro1_knob_value(0, p0) +
                                puzzles::micro1_knob_value(1, p1) +
                                puzzles::micro1_knob_value(2, p2);
                if (sum != target) continue;
                const Clicks clicks = {clicks_between(0, at[0], p0), clicks_between(1, at[1], p1),
                                       clicks_between(2, at[2], p2)};
                const int total = clicks[0] + clicks[1] + clicks[2];
                if (best_total >= 0 && total >= best_total) continue;
                best_total = total;
                best = clicks;
            }
        }
    }
    return best_total >= 0;
}

void focus_dishes(Walker& walker, int attempts_left) {
    walker.then([&walker, attempts_left] {
        if (puzzles::micro1_solved()) return true;
        if (attempts_left == 0) {
            walker.fail("the microscope's dishes do not come into focus");
            return true;
        }
        int dish = 0;
        while (dish < Micro1Puzzle::dish_count && micro1.done[static_cast<size_t>(dish)])
            ++dish;
        Clicks clicks{};
        if (!clicks_for(puzzles::micro1_targets[static_cast<size_t>(dish)], clicks)) {
            walker.fail("no setting of the knobs reads the dish's number");
            return true;
        }
        walker.first([&walker, dish, clicks, attempts_left] {
            click_at(walker, dish_centres[static_cast<size_t>(dish)]);
            walker.pause_frames(2);
            for (int knob = 0; knob < Micro1Puzzle::knob_count; ++knob) {
                for (int i = 0; i < clicks[static_cast<size_t>(knob)]; ++i) {
                    click_at(walker, knob_points[static_cast<size_t>(knob)]);
                    walker.pause_frames(2);
                }
            }
            focus_dishes(walker, attempts_left - 1);
        });
        return true;
    });
}

}  // namespace

void solve_micro1(Walker& walker) {
    focus_dishes(walker, Micro1Puzzle::dish_count * 2);
}

}  // namespace play
