/*
 * Supplies the offsets at which copies of a graphic are drawn; both overrides append to the
 * caller's vector and leave clearing it to the caller.
 */
#include "platform/ui/effects.h"

namespace engine {

void Shadow::CopyOffsets(std::vector<Vector2>& out) const { out.push_back(effectDistance); }

void Shadow::Describe(Fields<Shadow>& f) {
    f("effectColor", &Shadow::effectColor)("effectDistance", &Shadow::effectDistance)("useGraphicAlpha",
                                                                                      &Shadow::useGraphicAlpha);
}

void Outline::CopyOffsets(std::vector<Vector2>& out) const {
    const float x = effectDistance.x, y = effectDistance.y;
    // A distance of (2, 1) gives four corners such as (-2, 1) and four sides such as (0, -1).
    for (const Vector2 d : {Vector2{x, y}, {-x, y}, {x, -y}, {-x, -y}, {x, 0}, {-x, 0}, {0, y}, {0, -y}})
        out.push_back(d);
}

void Outline::Describe(Fields<Outline>& f) { f.Inherit<Shadow>(); }

}  // namespace engine
