// The stones round the statue: reads where each stone lies now and where the faint marks
// want it, and swaps the bright stone into place one stone at a time. While the bright stone
// sits on another kind's mark, the stone that belongs there is brought in from a cell where it
// is out of place; once it is home in the middle, it is sent to any stone still out of place.
// That is the fewest swaps a player can make.
#include <cmath>
#include <optional>
#include <string>

#include "puzzle_solvers.h"
#include "puzzles/statue_puzzle.h"
#include "walk_steps.h"

namespace play {

namespace {

using puzzles::statue;
using puzzles::statue_goal;

constexpr std::uint8_t bright = 2;

struct Cell {
    int column, row;
};

bool on_band(int column, int row) {
    return statue_goal[column][row] != 0;
}

bool out_of_place(int column, int row) {
    return on_band(column, row) && statue.stones[column][row] != statue_goal[column][row];
}

std::optional<Cell> bright_stone() {
    for (int column = 0; column < 5; ++column)
        for (int row = 0; row < 5; ++row)
            if (statue.stones[column][row] == bright) return Cell{column, row};
    return std::nullopt;
}

// A stone of the given kind lying off its own mark, or any stone off its mark when kind is 0.
std::optional<Cell> misplaced_stone(std::uint8_t kind) {
    for (int column = 0; column < 5; ++column) {
        for (int row = 0; row < 5; ++row) {
            const std::uint8_t stone = statue.stones[column][row];
            if (stone == bright || !out_of_place(column, row)) continue;
            if (kind == 0 || stone == kind) return Cell{column, row};
        }
    }
    return std::nullopt;
}

std::optional<Cell> next_swap() {
    const std::optional<Cell> from = bright_stone();
    if (!from) return std::nullopt;
    const std::uint8_t wanted = statue_goal[from->column][from->row];
    return misplaced_stone(wanted == bright ? 0 : wanted);
}

Point centre_of(Cell cell) {
    return {static_cast<int>(std::lround(puzzles::statue_cell_x(cell.column))),
            static_cast<int>(std::lround(puzzles::statue_cell_y(cell.row)))};
}

void swap_stones(Walker& walker, int swaps_left) {
    walker.then([&walker, swaps_left] {
        if (puzzles::statue_solved()) return true;
        const std::optional<Cell> cell = next_swap();
        if (!cell || swaps_left == 0) {
            walker.fail("the stones do not come to their marks");
            return true;
        }
        walker.first([&walker, cell, swaps_left] {
            click_at(walker, centre_of(*cell));
            pause_ms(walker, 150);
            swap_stones(walker, swaps_left - 1);
        });
        return true;
    });
}

}  // namespace

void solve_statue(Walker& walker) {
    // Every stone out of place needs at most two swaps.
    swap_stones(walker, 40);
}

}  // namespace play
