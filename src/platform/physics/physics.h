// Physics: the world's queries, layer filtering and the step that drives colliders and bodies.
//
// The physics world starts when the first physics component is enabled and is emptied by
// Engine::Reset. It runs one step of the fixed delta (0.02 s, gravity (0, -9.81, 0)) per fixed step
// of the frame loop, after FixedUpdate:
//   1. transforms that changed since the last step are pushed to the world (static and kinematic
//      colliders move; a dynamic body whose transform was set is teleported), field changes rebuild
//      their shapes, character controllers ride their platforms;
//   2. wheels apply their forces, the world steps, dynamic bodies write their pose to their Transform;
//   3. trigger overlaps and solid contacts are pulled from the world, compared with the last step's
//      and delivered (OnTriggerEnter/Exit, OnCollisionEnter/Exit) to the components of both objects,
//      from here only, never from inside the backend. An exit is delivered only while both sides live.
// Filtering: two colliders meet when the collision matrix lets their objects' layers meet and no
// IgnoreCollision is set for the pair. The matrix is read from assets/data/physics_layers.json.
// Queries see the world as of the last step (or the last CharacterController::Move); colliders
// enabled since are included as they were when enabled.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/json/enum_traits.h"
#include "platform/scene/component.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };
ENGINE_ENUM(QueryTriggerInteraction, UseGlobal, Ignore, Collide)

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
    GameObject* gameObject() const;
};

struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};  // from the other collider towards this one
    float separation = 0;     // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A solid contact as one side sees it; valid during the callback only.
struct Collision {
    Collider* collider = nullptr;       // the other collider
    Vector3 relativeVelocity{0, 0, 0};  // the other side's velocity minus this side's, at first touch
    std::vector<ContactPoint> contacts;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
    GameObject* gameObject() const;
    int contactCount() const { return int(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[size_t(index)]; }
};

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr uint32_t AllLayers = 0xffffffffu;
    // Every layer but "Ignore Raycast" (2).
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << 2);

    static Vector3 gravity();
    // What UseGlobal means for queries (default true: queries hit triggers).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Nearest hit along the ray within maxDistance.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere swept along the ray: the first collider it touches. A collider the sphere already
    // overlaps at the origin is not reported.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Stops (or restores) every contact and trigger report between two colliders.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);
    // The collision matrix: whether objects on the two layers meet.
    static bool GetLayerCollision(int layerA, int layerB);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    // Reads the matrix from a file. A missing or broken file is logged and every layer collides.
    // Returns false in that case.
    static bool LoadLayerCollisionMatrix(const std::string& path);

    // Runs one physics step of `dt` seconds now (the frame loop calls it for every fixed step).
    static void Simulate(float dt);
};

}  // namespace engine
