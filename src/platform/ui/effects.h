// Shadow and Outline: copies of a graphic drawn beneath it in one colour, for readable text and
// lifted panels.
//
// Either component sits beside an Image or Text on the same object and takes effect while it is
// enabled. Shadow draws one copy offset by `effectDistance`; Outline draws eight, around the graphic
// at that distance (x and y apart, diagonals included). Distances are in the graphic's local units
// (canvas units), so they scale with the canvas. The copy's colour is `effectColor`; with
// `useGraphicAlpha` its alpha is also multiplied by the graphic's (a fading text fades its outline).
// Canvas-group alpha always applies. Several effects on one object draw in component order, all
// beneath the graphic. Text copies use the glyphs' shapes; image copies use the sprite's shape.
#pragma once

#include <vector>

#include "platform/json/json.h"
#include "platform/scene/game_object.h"

namespace engine {

class Shadow : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;

    // Where the copies go, relative to the graphic (local units).
    virtual void CopyOffsets(std::vector<Vector2>& out) const;

    static void Describe(Fields<Shadow>& f);
};

class Outline final : public Shadow {
public:
    void CopyOffsets(std::vector<Vector2>& out) const override;

    static void Describe(Fields<Outline>& f);
};

}  // namespace engine
