// Colliders: the shapes an object has in the physics world.
//
// A collider is a component on a GameObject; its shape follows the object's Transform (position,
// rotation and lossy scale). Box, sphere and capsule are described by their fields; a MeshCollider
// takes the triangles of a primitive mesh. With `isTrigger` the collider reports overlaps
// (OnTriggerEnter/Exit) and does not collide. A collider on an object with a Rigidbody (itself or a
// parent) moves with that body; without one it is static, and moving its Transform moves it.
// The physics world (physics.h) owns the backend objects; the component only keeps an id.
// Fields may be changed at any time: the world picks the change up before the next step.
// Bad sizes (zero, negative, a capsule shorter than its diameter, a mesh with no triangles) are
// clamped to the smallest valid shape with a logged error.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/json/enum_traits.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"

namespace engine {

class Rigidbody;

// The built-in meshes, in their unit sizes (centred on the origin unless said):
// Cube 1x1x1; Sphere radius 0.5; Capsule radius 0.5, height 2 along y; Cylinder radius 0.5, height 2
// along y; Cone base radius 0.5 at y = -0.5, apex at y = 0.5; Plane 10x10 in xz facing +y; Quad 1x1
// in xy facing -z. None is a mesh with no triangles.
enum class PrimitiveMesh { None, Cube, Sphere, Capsule, Cylinder, Cone, Plane, Quad };
ENGINE_ENUM(PrimitiveMesh, None, Cube, Sphere, Capsule, Cylinder, Cone, Plane, Quad)

// Appends the triangles (3 vertices each) of a primitive mesh in its own space.
void AppendPrimitiveTriangles(PrimitiveMesh mesh, std::vector<Vector3>& outTriangles);

class Collider : public Component {
public:
    enum class Kind { Box, Sphere, Capsule, Mesh, Controller };  // Controller: a CharacterController's capsule

    Vector3 center{0, 0, 0};
    bool isTrigger = false;

    virtual Kind kind() const = 0;

    // World-space triangles of the shape as the physics world sees it (sizes clamped), 3 vertices
    // each, appended to the list.
    void CollectTriangles(std::vector<Vector3>& outWorldTriangles) const;

    // The Rigidbody this collider moves with (on its object or a parent), or null when static.
    Rigidbody* attachedRigidbody() const;
    // World-space centre of the shape.
    Vector3 worldCenter() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(Fields<Collider>& f) { f("center", &Collider::center)("isTrigger", &Collider::isTrigger); }

    // Backend id of the collider's body in the physics world (0: not in the world).
    uint32_t physicsId() const { return physicsId_; }

private:
    friend class PhysicsWorld;
    uint32_t physicsId_ = 0;
};

class BoxCollider final : public Collider {
public:
    Vector3 size{1, 1, 1};

    Kind kind() const override { return Kind::Box; }
    static void Describe(Fields<BoxCollider>& f) { f.Inherit<Collider>()("size", &BoxCollider::size); }
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    Kind kind() const override { return Kind::Sphere; }
    static void Describe(Fields<SphereCollider>& f) { f.Inherit<Collider>()("radius", &SphereCollider::radius); }
};

class CapsuleCollider final : public Collider {
public:
    // The local axis the capsule's height runs along.
    enum class Axis { X, Y, Z };

    float radius = 0.5f;
    float height = 2.0f;  // end to end, including both caps
    Axis axis = Axis::Y;

    Kind kind() const override { return Kind::Capsule; }
    static void Describe(Fields<CapsuleCollider>& f) {
        f.Inherit<Collider>()("radius", &CapsuleCollider::radius)("height", &CapsuleCollider::height)(
            "axis", &CapsuleCollider::axis);
    }
};
ENGINE_ENUM(CapsuleCollider::Axis, X, Y, Z)

class MeshCollider final : public Collider {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Cube;

    Kind kind() const override { return Kind::Mesh; }
    static void Describe(Fields<MeshCollider>& f) { f.Inherit<Collider>()("mesh", &MeshCollider::mesh); }
};

}  // namespace engine
