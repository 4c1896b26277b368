#pragma once
// The characters every game font carries: the texts are translated into languages written in
// Latin and Cyrillic letters, with typographic quotes and dashes.
#include <cstdint>
#include <vector>

namespace fontgen {

struct CodeRange {
    std::uint32_t first, last;  // both included
};

const std::vector<CodeRange>& game_character_ranges();

// Every code point of the ranges, in ascending order.
std::vector<std::uint32_t> game_characters();

}  // namespace fontgen
