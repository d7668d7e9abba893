// The random draws of customers, orders and queues: one generator, seeded from the device at
// start-up; tests seed it to repeat a run.
#pragma once

#include <cstdint>
#include <random>

namespace game {

std::mt19937& CustomersRandom();
void SeedCustomersRandom(uint32_t seed);
// A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int CustomersRandomRange(int minInclusive, int maxExclusive);

}  // namespace game
