// Internal: a collider's shape resolved against its Transform's scale, with sizes clamped to valid
// values. Both the backend shapes and CollectTriangles are built from it, so they always agree.
#pragma once

#include <string>
#include <vector>

#include "platform/physics/collider.h"

namespace engine::physics_detail {

// Smallest size (metres) of any dimension of a shape.
inline constexpr float kMinShapeSize = 0.01f;

struct ShapeSpec {
    Collider::Kind kind = Collider::Kind::Box;
    Vector3 offset{0, 0, 0};         // centre of the shape relative to the object's position, object axes
    Vector3 halfExtents{0.5f};       // box
    float radius = 0.5f;             // sphere, capsule
    float height = 2.0f;             // capsule, end to end
    int axis = 1;                    // capsule: 0 x, 1 y, 2 z
    std::vector<Vector3> triangles;  // mesh, scaled, relative to the object's position, object axes
    std::string error;               // what was clamped, empty when the fields were valid
};

ShapeSpec ResolveShape(const Collider& collider);
// Triangles of a resolved shape relative to the object's position, in the object's axes.
void AppendShapeTriangles(const ShapeSpec& spec, std::vector<Vector3>& out);

// Triangle builders, each oriented so that cross(b - a, c - a) points out of the shape.
void AppendBoxTriangles(const Vector3& center, const Vector3& halfExtents, std::vector<Vector3>& out);
void AppendSphereTriangles(const Vector3& center, float radius, std::vector<Vector3>& out);
void AppendCapsuleTriangles(const Vector3& center, float radius, float height, int axis, std::vector<Vector3>& out);

}  // namespace engine::physics_detail
