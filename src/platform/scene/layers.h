// Named layers (32) for objects, physics filtering and queries. Physics loads its collision matrix
// by these names.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int Count = 32;
    // -1 when no layer has the name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    // Mask of the named layers; unknown names are ignored.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
