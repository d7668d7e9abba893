/*
 * Implements stateless helpers for scene objects, values, strings and plane geometry, plus a
 * component that counts down to its own destruction. The object helpers accept null and do nothing
 * with it. The geometry builds up in steps: the bounds crossing runs the two-line intersection
 * once per box edge, and the point test reuses Bounds::Contains.
 */
#include "framework/utilities.h"

#include <cctype>

#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace game {

// Faces count as inside. With zero extents only the centre passes, and a negative extent lets
// nothing through.
bool Bounds::Contains(const engine::Vector3& p) const {
    const engine::Vector3 lo = center - extents;
    const engine::Vector3 hi = center + extents;
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void SceneObjectExtension::SetLayerRecursively(engine::GameObject* item, int layer) {
    if (!item) return;
    // Set on its own first, so the item gets the layer whatever the hierarchy search returns.
    item->SetLayer(layer);
    for (engine::Transform* t : item->GetComponentsInChildren<engine::Transform>()) t->gameObject()->SetLayer(layer);
}

void TransformExtension::Reset(engine::Transform* item) {
    if (!item) return;
    item->SetLocalPosition({0, 0, 0});
    item->SetLocalEulerAngles({0, 0, 0});
    item->SetLocalScale({1, 1, 1});
}

void TransformExtension::DeleteAllChildren(engine::Transform* item) {
    if (!item) return;
    const std::vector<engine::Transform*> hierarchy = item->gameObject()->GetComponentsInChildren<engine::Transform>();
    // Besides skipping an item with nothing below it, this keeps size() - 1 from wrapping on an
    // empty list.
    if (hierarchy.size() < 2) return;
    // Index 0 is taken to be the item itself, so the loop stops at 1: of three entries, 2 and then
    // 1 are destroyed.
    for (size_t i = hierarchy.size() - 1; i >= 1; --i) engine::Destroy(hierarchy[i]->gameObject());
}

engine::Transform* TransformExtention::Clear(engine::Transform* transform) {
    if (!transform) return transform;
    // Destruction waits for the end of the frame, so the child list is not changed while the loop
    // walks it.
    for (engine::Transform* child : transform->children()) engine::Destroy(child->gameObject());
    return transform;
}

engine::Color ColorExtension::SetR(engine::Color color, float value) {
    color.r = value;
    return color;
}
engine::Color ColorExtension::SetG(engine::Color color, float value) {
    color.g = value;
    return color;
}
engine::Color ColorExtension::SetB(engine::Color color, float value) {
    color.b = value;
    return color;
}
engine::Color ColorExtension::SetA(engine::Color color, float value) {
    color.a = value;
    return color;
}

engine::Vector3 VectorExtensions::SetX(engine::Vector3 vector, float value) {
    vector.x = value;
    return vector;
}
engine::Vector3 VectorExtensions::SetY(engine::Vector3 vector, float value) {
    vector.y = value;
    return vector;
}
engine::Vector3 VectorExtensions::SetZ(engine::Vector3 vector, float value) {
    vector.z = value;
    return vector;
}
engine::Vector2 VectorExtensions::SetX(engine::Vector2 vector, float value) {
    vector.x = value;
    return vector;
}
engine::Vector2 VectorExtensions::SetY(engine::Vector2 vector, float value) {
    vector.y = value;
    return vector;
}

std::string StringExtensions::ToAnalyticsView(std::string_view str) {
    std::string text(str);
    // Walking backwards keeps the indices still to be visited valid after an insert. "ABTest"
    // becomes "AB_Test", then "A_B_Test", and lower case follows last because the search needs the
    // capitals. Index 0 is skipped, and an empty string never enters the loop.
    for (size_t i = text.size(); i-- > 1;)
        if (std::isupper(static_cast<unsigned char>(text[i]))) text.insert(i, 1, '_');
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The point is tested at z 0, so the box must span that depth: centre z 5 with half size 1 covers
// 4 to 6 and rejects every point.
bool VectorMathHelper::IsPointInsideBox(const engine::Vector2& point, const Bounds& bounds) {
    return bounds.Contains({point.x, point.y, 0});
}

std::optional<engine::Vector2> VectorMathHelper::GetVectorsIntersection(const engine::Vector2& startPoint1,
                                                                        const engine::Vector2& endPoint1,
                                                                        const engine::Vector2& startPoint2,
                                                                        const engine::Vector2& endPoint2) {
    const engine::Vector2 d1 = endPoint1 - startPoint1;
    const engine::Vector2 d2 = endPoint2 - startPoint2;
    const float denominator = d1.x * d2.y - d1.y * d2.x;
    // Zero means parallel directions or a zero-length input, and would be divided by below.
    // Overlapping lines also give none.
    if (denominator == 0) return std::nullopt;
    // The fraction of the way along the first segment. For (0,0)-(4,0) and the line through (1,-1)
    // and (1,1), the denominator is 8 and t is 2/8, giving (1,0).
    const float t = ((startPoint1.y - startPoint2.y) * d2.x - (startPoint1.x - startPoint2.x) * d2.y) / denominator;
    if (t < 0 || t > 1) return std::nullopt;
    return startPoint1 + t * d1;
}

std::vector<engine::Vector2> VectorMathHelper::GetVectorIntersectionWithBounds(const engine::Vector2& startPoint,
                                                                               const engine::Vector2& endPoint,
                                                                               const Bounds& bounds) {
    const engine::Vector2 c{bounds.center.x, bounds.center.y};
    const engine::Vector2 e{bounds.extents.x, bounds.extents.y};
    const engine::Vector2 bottomLeft{c.x - e.x, c.y - e.y};
    const engine::Vector2 bottomRight{c.x + e.x, c.y - e.y};
    const engine::Vector2 topRight{c.x + e.x, c.y + e.y};
    const engine::Vector2 topLeft{c.x - e.x, c.y + e.y};
    const engine::Vector2 edges[4][2] = {
        {bottomLeft, bottomRight}, {bottomRight, topRight}, {topRight, topLeft}, {topLeft, bottomLeft}};
    // Points follow edge order, not distance from the start, and a corner can appear twice: from
    // (0,0) to (3,3), a box centred on the origin with half sizes 1 yields (1,1) for both the
    // right and the top edge.
    std::vector<engine::Vector2> points;
    for (const auto& edge : edges)
        if (auto p = GetVectorsIntersection(startPoint, endPoint, edge[0], edge[1])) points.push_back(*p);
    return points;
}

void Autodestroyable::Update() {
    // The field itself is the time left: a lifetime of 1 with frames of 0.4 s goes to 0.6, 0.2 and
    // -0.2, so the third update destroys the object. Zero or less ends at the first update.
    lifetime -= useUnscaledDTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    if (lifetime <= 0) engine::Destroy(gameObject());
}

}  // namespace game
