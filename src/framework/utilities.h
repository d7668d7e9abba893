// Small shared operations on scene objects, transforms, vectors, colours and strings, plane
// geometry in x/y, and the self-destroying object. None keeps state between calls except
// Autodestroyable. Value operations return a changed copy.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace game {

// An axis-aligned box by centre and half sizes.
struct Bounds {
    engine::Vector3 center{0, 0, 0};
    engine::Vector3 extents{0, 0, 0};
    bool Contains(const engine::Vector3& point) const;
};

namespace SceneObjectExtension {
// The object and every active descendant get `layer`.
void SetLayerRecursively(engine::GameObject* item, int layer);
}  // namespace SceneObjectExtension

namespace SceneObjectExtention {
// The object's own live T, else the first T on its ancestors; null when none.
template <typename T>
T* GetComponentSelfOrParent(const engine::GameObject* item) {
    if (!item) return nullptr;
    if (T* own = item->GetComponent<T>()) return own;
    for (engine::Transform* t = item->transform()->parent(); t; t = t->parent())
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}
}  // namespace SceneObjectExtention

namespace TransformExtension {
// Local position 0, rotation 0, scale 1.
void Reset(engine::Transform* item);
// Destroys every object of the active hierarchy below `item` (deepest last-listed first); never `item`.
void DeleteAllChildren(engine::Transform* item);
}  // namespace TransformExtension

namespace TransformExtention {
// Destroys the object of every direct child; returns `transform`.
engine::Transform* Clear(engine::Transform* transform);
}  // namespace TransformExtention

namespace ColorExtension {
engine::Color SetR(engine::Color color, float value);
engine::Color SetG(engine::Color color, float value);
engine::Color SetB(engine::Color color, float value);
engine::Color SetA(engine::Color color, float value);
}  // namespace ColorExtension

namespace VectorExtensions {
engine::Vector3 SetX(engine::Vector3 vector, float value);
engine::Vector3 SetY(engine::Vector3 vector, float value);
engine::Vector3 SetZ(engine::Vector3 vector, float value);
engine::Vector2 SetX(engine::Vector2 vector, float value);
engine::Vector2 SetY(engine::Vector2 vector, float value);
}  // namespace VectorExtensions

namespace StringExtensions {
// "CompleteNOrders" -> "complete_n_orders": "_" before every upper-case letter but the first, then lower case.
std::string ToAnalyticsView(std::string_view str);
}  // namespace StringExtensions

// Geometry in the plane of x and y.
namespace VectorMathHelper {
bool IsPointInsideBox(const engine::Vector2& point, const Bounds& bounds);
// Where the segment startPoint1-endPoint1 crosses the unbounded line through startPoint2 and
// endPoint2; none when it stops short or the lines are parallel.
std::optional<engine::Vector2> GetVectorsIntersection(const engine::Vector2& startPoint1,
                                                      const engine::Vector2& endPoint1,
                                                      const engine::Vector2& startPoint2,
                                                      const engine::Vector2& endPoint2);
// The crossings with the bottom, right, top and left edge lines, in that order (edges unbounded).
std::vector<engine::Vector2> GetVectorIntersectionWithBounds(const engine::Vector2& startPoint,
                                                             const engine::Vector2& endPoint, const Bounds& bounds);
}  // namespace VectorMathHelper

// Destroys its object once `lifetime` seconds have passed (unscaled when useUnscaledDTime).
class Autodestroyable : public engine::Component {
public:
    float lifetime = 1;
    bool useUnscaledDTime = false;

    void Update() override;

    static void Describe(engine::Fields<Autodestroyable>& f) {
        f("lifetime", &Autodestroyable::lifetime)("useUnscaledDTime", &Autodestroyable::useUnscaledDTime);
    }
};

}  // namespace game
