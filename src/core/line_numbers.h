#pragma once
// Numbers at the start of a line of the options and profile files; as everywhere in these
// files, the number ends at a blank, a tab or the line's end, and what follows is a remark.
#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

// An unsigned decimal that fits 64 bits.
std::optional<std::uint64_t> leading_unsigned(std::string_view line);
// A finite real number, such as 192, 127.5 or -3.
std::optional<double> leading_real(std::string_view line);

}  // namespace core
