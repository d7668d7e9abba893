// Seeds for the game's random generators.
//
// Every generator of the game takes its seed from NextSeed(): by default the system's entropy, so
// that each run differs; after SetSeed(s) a fixed sequence drawn from s, so that a scripted run
// replays the same way. Main thread only.
#pragma once

#include <cstdint>

namespace engine::Random {

uint32_t NextSeed();
// From now on NextSeed() draws a fixed sequence from `seed`.
void SetSeed(uint32_t seed);
// Back to the system's entropy.
void UseEntropy();

}  // namespace engine::Random
