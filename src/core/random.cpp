/*
 * Draws all random numbers from one shared generator, so a fixed seed repeats the whole sequence.
 */
#include "core/random.h"

#include <chrono>
#include <random>

namespace core {
namespace {
// Built on first use with the default seed, so unseeded runs start alike.
std::mt19937& generator() {
    static std::mt19937 instance;
    return instance;
}
}  // namespace

void randomize() {
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    generator().seed(static_cast<std::mt19937::result_type>(ticks));
}

void seed_random(unsigned seed) {
    generator().seed(seed);
}

int Random(int n) {
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(generator());
}

}  // namespace core
