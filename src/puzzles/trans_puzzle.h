#pragma once
// The first chapter's puzzle: a square picture cut into 4 x 4 tiles, each turned by a
// number of quarter turns. A click turns a tile a quarter further; the picture is whole
// when every tile stands upright. Tiles at rest upright glow and throw off a short burst.
#include <array>
#include <cstddef>
#include <cstdint>

namespace puzzles {

struct TransCell {
    std::int32_t turns = 0;    // quarter turns so far; only the remainder by 4 shows
    float shown = 0;           // the turn count drawn, following turns smoothly
    std::uint8_t sparkle = 0;  // bursts since the tile last came to rest upright, 0 to 10
};

struct TransPuzzle {
    static constexpr int side = 4;
    static constexpr float board_left = 256, board_top = 128, cell_size = 128;
    static constexpr float success_delay_ms = 5000;

    std::array<TransCell, side * side> cells;  // row by row
    float success_timer = 0;                   // ms since solved; 0 while unsolved
    double last_sparkle_ms = 0;                // engine clock of the last glow step

    TransCell& cell(int row, int column) {
        return cells[static_cast<std::size_t>(row * side + column)];
    }
};

extern TransPuzzle trans;

// The board is dealt afresh: no tile starts upright.
void deal_trans_board();
// At rest upright: a whole number of full turns, and drawn within half a degree of one.
bool trans_cell_upright(const TransCell& cell);
bool trans_solved();
// The draw handler of "puz_q_trans".
void trans_frame();

}  // namespace puzzles
