// The cellar's bottles: finds the recipe measure by measure, as a player would with the card.
// It pours the measures already known to be right, then tries one bottle after another for the
// next; the card's mark on that measure says whether it belongs there. A wrong one is tapped
// off with the whole flask and the known measures poured again before the next try.
#include <memory>
#include <string>
#include <vector>

#include "puzzle_solvers.h"
#include "puzzles/bottle2_puzzle.h"
#include "walk_steps.h"

namespace play {

namespace {

using puzzles::bottle2;
using puzzles::Bottle2Puzzle;

constexpr int bottle_count = static_cast<int>(puzzles::bottle2_colours.size());
constexpr Point tap_centre = {612, 582};

struct Search {
    std::vector<int> right;  // the bottles the card has marked right, measure by measure
    int trying = 0;          // the bottle tried for the next measure
};

Point bottle_centre(int bottle) {
    return {static_cast<int>(puzzles::bottle2_x(bottle)),
            static_cast<int>(puzzles::bottle2_y(bottle))};
}

// Clicks and waits until the flask holds `count` measures.
void click_until(Walker& walker, Point point, int count) {
    click_at(walker, point);
    walker.wait_for(
        "the flask to hold " + std::to_string(count) + " measures", 2,
        [count] { return bottle2.measure_count == count; },
        [] { return std::to_string(bottle2.measure_count) + " measures in the flask"; });
}

void pour_next(Walker& walker, const std::shared_ptr<Search>& search) {
    walker.then([&walker, search] {
        if (puzzles::bottle2_mixed()) return true;
        const int poured = bottle2.measure_count;
        const int known = static_cast<int>(search->right.size());
        if (poured == known + 1) {
            // The card has marked the measure just tried.
            if (puzzles::bottle2_slot_right(known)) {
                search->right.push_back(search->trying);
                search->trying = 0;
                walker.first([&walker, search] { pour_next(walker, search); });
            } else {
                ++search->trying;
                walker.first([&walker, search] {
                    click_until(walker, tap_centre, 0);
                    pour_next(walker, search);
                });
            }
            return true;
        }
        if (search->trying >= bottle_count || poured > known + 1) {
            walker.fail("no bottle gives measure " + std::to_string(known + 1) + " of the card");
            return true;
        }
        const int bottle =
            poured < known ? search->right[static_cast<size_t>(poured)] : search->trying;
        walker.first([&walker, search, bottle, poured] {
            click_until(walker, bottle_centre(bottle), poured + 1);
            pour_next(walker, search);
        });
        return true;
    });
}

}  // namespace

void solve_bottle2(Walker& walker) {
    auto search = std::make_shared<Search>();
    // A flask left full or half full from an earlier visit is emptied first.
    if (bottle2.measure_count > 0 && !puzzles::bottle2_mixed()) click_until(walker, tap_centre, 0);
    pour_next(walker, search);
}

}  // namespace play
