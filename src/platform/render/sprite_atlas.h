// Internal to the render folder (and tools/spritegen): the built-in sprites as painted pixels, their
// packing into one atlas, and the atlas files tools/spritegen writes from the painter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/material.h"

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

// One sprite's place in the atlas, in pixels from the bottom-left.
struct AtlasEntry {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    Vector4 border{0};

    friend bool operator==(const AtlasEntry&, const AtlasEntry&) = default;
};

struct PackedAtlas {
    Bitmap image;  // rows bottom to top
    std::vector<AtlasEntry> entries;
};

// Paints the built-in sprites and packs them on shelves into one atlas.
PackedAtlas PaintBuiltInAtlas();

// The atlas as two files: `png` (the image) and `json` (the entries). Read checks that every entry
// lies inside the image; false with `error` set when a file is missing or damaged.
bool WriteAtlasFiles(const PackedAtlas& atlas, const std::string& png, const std::string& json, std::string& error);
bool ReadAtlasFiles(const std::string& png, const std::string& json, PackedAtlas& out, std::string& error);

}  // namespace engine::render_detail
