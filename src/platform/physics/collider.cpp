/*
 * Turns a collider's fields and its Transform's lossy scale into a shape description with valid
 * sizes, and expands such a description into triangles. Scale is baked into the sizes and the
 * offset at the first stage, so the step to world space has only rotation and position left to
 * apply. The enable, disable and destroy hooks tell the physics world about the component and move
 * a counter whose change shows that the set of navigation colliders is different.
 */
#include "platform/physics/collider.h"

#include <cmath>
#include <string>

#include "platform/physics/character_controller.h"
#include "platform/physics/colliders_version.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape.h"
#include "platform/scene/game_object.h"

namespace engine {
namespace physics_detail {
namespace {

// NaN fails the >= test and infinity fails isfinite, so both end up at the minimum just like zero
// and negative sizes. Messages are appended with "; ", so one shape can report several bad sizes.
float ClampSize(float value, const char* what, std::string& error) {
    if (value >= kMinShapeSize && std::isfinite(value)) return value;
    error += std::string(error.empty() ? "" : "; ") + what + " " + std::to_string(value) + " clamped to " +
             std::to_string(kMinShapeSize);
    return kMinShapeSize;
}

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

}  // namespace

ShapeSpec ResolveShape(const Collider& collider) {
    ShapeSpec spec;
    spec.kind = collider.kind();
    Vector3 scale = collider.transform() ? collider.transform()->lossyScale() : Vec3::One;
    // The offset takes the signed scale while sizes take its absolute value: with center x 1, size
    // x 1 and scale x -2, the offset becomes -2 and the size 2.
    spec.offset = collider.center * scale;
    switch (spec.kind) {
        case Collider::Kind::Box: {
            const auto& box = static_cast<const BoxCollider&>(collider);
            Vector3 size = box.size * glm::abs(scale);
            spec.halfExtents =
                0.5f * Vector3(ClampSize(size.x, "box size x", spec.error), ClampSize(size.y, "box size y", spec.error),
                               ClampSize(size.z, "box size z", spec.error));
            break;
        }
        case Collider::Kind::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(collider);
            // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 with
            // scale (1, -3, 2) gives s = 3 and radius 1.5.
            float s = std::max(MaxAbs(scale.x, scale.y), std::abs(scale.z));
            spec.radius = ClampSize(sphere.radius * s, "sphere radius", spec.error);
            break;
        }
        case Collider::Kind::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            spec.axis = int(capsule.axis);
            float along = std::abs(scale[spec.axis]);
            // The modulo picks the two axes other than the capsule's own: for Y (1) they are 2 and
            // 0.
            float across = MaxAbs(scale[(spec.axis + 1) % 3], scale[(spec.axis + 2) % 3]);
            spec.radius = ClampSize(capsule.radius * across, "capsule radius", spec.error);
            spec.height = capsule.height * along;
            // Runs after the radius is clamped, since the limit depends on it. Radius 0.5 scaled
            // by 3 across and height 2 scaled by 1 along give 1.5 and 2, so the height is raised
            // to 3. The negated test also catches a NaN height.
            if (!(spec.height >= 2.0f * spec.radius)) {
                spec.error += std::string(spec.error.empty() ? "" : "; ") + "capsule height " +
                              std::to_string(spec.height) + " shorter than its diameter, clamped to " +
                              std::to_string(2.0f * spec.radius);
                spec.height = 2.0f * spec.radius;
            }
            break;
        }
        case Collider::Kind::Controller: {
            const auto& cc = static_cast<const CharacterController&>(collider);
            float across = MaxAbs(scale.x, scale.z);
            spec.radius = ClampSize(cc.radius * across, "controller radius", spec.error);
            spec.height = cc.height * std::abs(scale.y);
            // Same limit as for a capsule, but applied without adding to spec.error.
            if (!(spec.height >= 2.0f * spec.radius)) spec.height = 2.0f * spec.radius;
            break;
        }
        case Collider::Kind::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(collider);
            AppendPrimitiveTriangles(mesh.mesh, spec.triangles);
            if (spec.triangles.empty()) {
                spec.error = "mesh " + EnumName(mesh.mesh) + " has no triangles, replaced by a " +
                             std::to_string(kMinShapeSize) + " m box";
                // Built around zero, because the loop below scales and offsets these vertices too.
                AppendBoxTriangles(Vec3::Zero, Vector3(kMinShapeSize * 0.5f), spec.triangles);
            }
            for (Vector3& v : spec.triangles) v = v * scale + spec.offset;
            break;
        }
    }
    return spec;
}

void AppendShapeTriangles(const ShapeSpec& spec, std::vector<Vector3>& out) {
    switch (spec.kind) {
        case Collider::Kind::Box:
            AppendBoxTriangles(spec.offset, spec.halfExtents, out);
            return;
        case Collider::Kind::Sphere:
            AppendSphereTriangles(spec.offset, spec.radius, out);
            return;
        case Collider::Kind::Capsule:
        case Collider::Kind::Controller:
            AppendCapsuleTriangles(spec.offset, spec.radius, spec.height, spec.axis, out);
            return;
        // These vertices already carry the offset from ResolveShape; adding it here would apply it
        // twice.
        case Collider::Kind::Mesh:
            out.insert(out.end(), spec.triangles.begin(), spec.triangles.end());
            return;
    }
}

}  // namespace physics_detail

void Collider::CollectTriangles(std::vector<Vector3>& outWorldTriangles) const {
    physics_detail::ShapeSpec spec = physics_detail::ResolveShape(*this);
    // Entries already in the list belong to the caller and must not be transformed again, so the
    // loop starts after them.
    size_t first = outWorldTriangles.size();
    physics_detail::AppendShapeTriangles(spec, outWorldTriangles);
    const Transform* t = transform();
    if (!t) return;
    Vector3 position = t->position();
    Quaternion rotation = t->rotation();
    for (size_t i = first; i < outWorldTriangles.size(); ++i)
        outWorldTriangles[i] = position + rotation * outWorldTriangles[i];
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>(true) : nullptr;
}

Vector3 Collider::worldCenter() const {
    const Transform* t = transform();
    return t ? t->TransformPoint(center) : center;
}

namespace {
// Compare values for difference, not for order: the unsigned counter wraps to 0 after its largest
// value.
uint32_t collidersVersion = 0;
}  // namespace

bool CountsForNavigation(const Collider& collider) {
    return collider.gameObject() && !collider.gameObject()->instantiated();
}

uint32_t CollidersVersion() { return collidersVersion; }

void Collider::OnEnable() {
    if (CountsForNavigation(*this)) ++collidersVersion;
    PhysicsWorld::Get().AddCollider(this);
}

void Collider::OnDisable() {
    if (CountsForNavigation(*this)) ++collidersVersion;
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveCollider(this);
}

void Collider::OnDestroy() {
    // Each hook counts by itself, so a collider that goes through both OnDisable and OnDestroy
    // moves the counter twice.
    if (CountsForNavigation(*this)) ++collidersVersion;
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->ColliderDestroyed(this);
}

}  // namespace engine
