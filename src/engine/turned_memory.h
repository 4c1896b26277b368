#pragma once
// What the turned copies of pictures (drawn in place of turned quads on the software screen)
// hold in memory, for the benchmarks.
#include <cstddef>

namespace engine {

// Bytes that the turned copies of every picture hold now, their CPU and renderer sides.
std::size_t turned_copies_bytes();
// The most they hold at once: past it the copies drawn longest ago, of any picture, go first.
std::size_t turned_copies_budget();

}  // namespace engine
