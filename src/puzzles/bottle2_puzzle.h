#pragma once
// The flooded cellar's puzzle: nine bottles over a pipe system pour measures of their
// liquids into a flask, up to four. The right four colours in the right order clear the
// mixture; a full flask of the wrong ones smokes until the tap empties it.
#include <array>
#include <cstdint>

namespace puzzles {

// The bottles' liquids, top row first; their alpha lets the bottle show through.
constexpr std::array<std::uint32_t, 9> bottle2_colours = {0x88AAFF88, 0x88FF0000, 0x88FFFF00,
                                                          0x880000FF, 0x88AA00FF, 0x88FFAA00,
                                                          0x8800AAFF, 0x88FF8888, 0x8800FF00};
// The flask's own particle systems: what pours into it and the smoke of a wrong mixture.
constexpr int bottle2_pour_particles = 6, bottle2_smoke_particles = 7;
// The bottle whose liquid each measure of the recipe takes.
constexpr std::array<int, 4> bottle2_recipe = {2, 0, 6, 7};

struct Bottle2Puzzle {
    static constexpr int measure_limit = 4;
    static constexpr float success_delay_ms = 500;
    std::array<std::uint32_t, measure_limit> measures{};  // 0 while a slot is empty
    int measure_count = 0;
    double last_smoke_ms = 0;
    float success_timer = 0;
};

extern Bottle2Puzzle bottle2;

void deal_bottle2_board();
float bottle2_x(int bottle);
float bottle2_y(int bottle);
// The slot holds the colour the recipe asks of it.
bool bottle2_slot_right(int slot);
bool bottle2_mixed();
// The draw handler of "puz_q_bottle2".
void bottle2_frame();

}  // namespace puzzles
