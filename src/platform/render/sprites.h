// Sprites: the pictures UI images draw (Image::sprite names one), each a part of a texture with an
// optional 9-slice border.
//
// A name resolves to assets/sprites/NAME.png when that file exists (the whole file, no border),
// else to one of the built-in sprites below, painted from signed-distance shapes into one
// antialiased RGBA atlas. tools/spritegen paints that atlas into assets/atlas/sprites.png and
// sprites.json, which the first use reads; when they are missing or damaged that is logged ("Sprite
// atlas not loaded (...)") and the sprites are painted at start instead. A name that is neither is
// logged once and comes back null; the image then draws as a plain rectangle of its colour, as an
// image with no sprite does.
//
// Built-in sprites. Shapes are white, so the image colour tints them; icons are drawn in their own
// colours (a white image shows them as drawn; a colour multiplies them). Sizes in pixels; a sliced
// image draws one sprite pixel per canvas unit in its corners.
//   "panel_round"   128 x 128  rounded rectangle, corner radius 40; border 44 all round
//   "button_round"  128 x 136  rounded rectangle on a darker lip 10 deep along the bottom (a pressable
//                              button); border 44, bottom 54
//   "pill"          160 x 128  capsule; border 64 left and right, 63 top and bottom (sliced at any
//                              height up to 128 its ends stay half circles)
//   "circle"        128 x 128  disc; border 63 (sliced it stretches into a pill)
//   "ring"          128 x 128  ring 14 thick, for radial timers (a Filled Radial360 image)
//   "glow"          128 x 128  soft round glow fading to nothing at the edge
//   "check"         128 x 128  check mark
//   "cross"         128 x 128  diagonal cross
//   "arrow"         128 x 128  arrow pointing up (rotate the image for other ways)
//   "star"          128 x 128  five-pointed star, yellow with an orange rim
//   "coin"          128 x 128  gold coin with a rim and a star
//   "banknote"      160 x 100  green banknote with a round mark in the middle
//   "oil"           112 x 128  drop of oil, near black with a sheen
//   "box"           128 x 128  cardboard box with a taped lid
//
// Main thread only. Sprites live for the run; pointers stay valid.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/material.h"

namespace engine {

struct Sprite {
    std::string name;
    const Texture* texture = nullptr;
    Vector2 uvMin{0, 0};  // the sprite's part of the texture (0..1, origin bottom-left)
    Vector2 uvMax{1, 1};
    Vector2 size{0, 0};  // pixels
    Vector4 border{0};   // 9-slice border in pixels: left, bottom, right, top (0: not sliced)

    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

class Sprites {
public:
    // The sprite of that name, or null (logged once per name) when there is none.
    static const Sprite* Get(std::string_view name);
    // The names of the built-in sprites, in the order listed above.
    static std::vector<std::string> BuiltInNames();
    // The atlas texture holding the built-in sprites (drawn on first use).
    static const Texture& Atlas();
};

}  // namespace engine
