// Internal to the render folder: the built-in sprites as painted pixels, before packing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine::render_detail {

struct BuiltSprite {
    std::string name;
    int width = 0;
    int height = 0;
    Vector4 border{0};          // left, bottom, right, top in pixels
    std::vector<uint8_t> rgba;  // straight alpha, rows bottom to top
};

// Every built-in sprite, in the order sprites.h lists them.
std::vector<BuiltSprite> PaintBuiltInSprites();

// A texture id no other texture of the run has.
uint32_t NewTextureId();

}  // namespace engine::render_detail
