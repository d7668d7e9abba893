/*
 * Draws seeds from a Mersenne Twister while one is set, otherwise from random_device; setting the
 * same seed again restarts the same sequence.
 */
#include "platform/core/random.h"

#include <optional>
#include <random>

namespace engine::Random {
namespace {

std::optional<std::mt19937>& Fixed() {
    static std::optional<std::mt19937> fixed;
    return fixed;
}

}  // namespace

uint32_t NextSeed() {
    if (std::optional<std::mt19937>& fixed = Fixed()) return (*fixed)();
    return std::random_device{}();
}

void SetSeed(uint32_t seed) { Fixed().emplace(seed); }

void UseEntropy() { Fixed().reset(); }

}  // namespace engine::Random
