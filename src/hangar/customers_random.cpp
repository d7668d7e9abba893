/*
 * The generator is a function-local static, created and seeded on first use.
 */
#include "hangar/customers_random.h"

#include "platform/core/random.h"

namespace game {

std::mt19937& CustomersRandom() {
    static std::mt19937 random{engine::Random::NextSeed()};
    return random;
}

void SeedCustomersRandom(uint32_t seed) { CustomersRandom().seed(seed); }

int CustomersRandomRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive + 1) return minInclusive;
    // The distribution includes both ends, so (0, 3) draws 0 to 2. A range of one value has
    // already returned above without advancing the generator.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(CustomersRandom());
}

}  // namespace game
