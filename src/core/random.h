#pragma once

namespace core {

// Seeds the game's generator from the clock.
void randomize();
// Seeds it with a fixed number, for runs that must repeat exactly.
void seed_random(unsigned seed);
// A uniform whole number from 0 to n - 1 (0 when n is not above 0).
int Random(int n);

}  // namespace core
