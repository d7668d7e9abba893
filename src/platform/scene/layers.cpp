/*
 * Keeps one process-wide table of 32 layer names and translates between name, index and bit mask.
 * The functions share the table behind Names(), so a rename through SetName shows in later lookups
 * and masks.
 */
#include "platform/scene/layers.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "PileCollidable";
        n[9] = "Character";
        n[10] = "Ground";
        n[11] = "DynamicObstacle";
        n[12] = "BasketballTarget";
        n[13] = "BouncingWall";
        return n;
    }();
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots such as 3, 6 and 7 hold empty strings, so without this check an empty name
    // would match slot 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < Count; ++i)
        if (names[size_t(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < Count ? Names()[size_t(layer)] : empty;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < Count) Names()[size_t(layer)] = std::move(name);
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        // "Water" (4) and "UI" (5) give 16 | 32 = 48. The unsigned 1u keeps the shift valid for
        // layer 31.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace engine
