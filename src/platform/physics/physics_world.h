// Internal to the physics folder: the Bullet world behind the components. Not for game code.
//
// Every enabled collider has a record; a collider attached to an enabled Rigidbody is part of that
// body's shape (its only shape when it is the body's one collider centred on the body, else a child
// of a compound; triggers excepted: they stay separate objects that follow their Transform), the
// others are separate collision objects (static, or kinematic for controllers and triggers). Static
// objects and triggers sleep, so pairs between them and sleeping bodies are not re-tested; a static
// collider that is placed or moved is awake for one step. A sleeping body rests: it is flagged static
// so that the backend's islands leave it out, and rejoins them with every resting body its bounds
// reach before the backend tests a pair of it with an awake object. Records are kept in slot tables
// addressed by the components' physicsId (slot + 1).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape.h"
#include "platform/physics/wheel_collider.h"

namespace engine {

namespace physics_detail {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// What a collision object stands for; its user pointer.
struct Owner {
    uint32_t collider = 0;  // collider slot + 1 of a separate object
    uint32_t body = 0;      // body slot + 1 of a Rigidbody's object
};

// The collider fields a shape was built from.
struct ShapeKey {
    Collider::Kind kind = Collider::Kind::Box;
    Vector3 center{0}, dims{0}, scale{0};
    int extra = 0;
    bool trigger = false;
    bool dynamic = false;  // mesh as a convex hull on a dynamic body
    // Fields compare bit for bit: a NaN size is the same key as itself, so a broken shape is built once.
    bool operator==(const ShapeKey& o) const {
        return kind == o.kind && Same(center, o.center) && Same(dims, o.dims) && Same(scale, o.scale) &&
               extra == o.extra && trigger == o.trigger && dynamic == o.dynamic;
    }
    static bool Same(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }
};

struct ColliderRec {
    Collider* collider = nullptr;
    Ref<Collider> ref;
    ShapeKey key;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionObject> object;  // separate object; null while a body's child
    Owner owner;
    uint32_t body = 0;        // body slot + 1 when a child of its compound
    Vector3 shapeOffset{0};   // centre of a primitive shape in the object's axes (scaled)
    Vector3 bodyLocalPos{0};  // pose relative to the body's object (children)
    Quaternion bodyLocalRot{1, 0, 0, 0};
    uint32_t stamp = 0;
    uint64_t epoch = 0;
    int layer = 0;
    bool placed = false;
};

class KinematicMotionState;

struct BodyRec {
    Rigidbody* rigidbody = nullptr;
    Ref<Rigidbody> ref;
    std::unique_ptr<btCompoundShape> compound;   // null when the body's one collider is its shape
    std::unique_ptr<btSphereShape> placeholder;  // for a body with no solid collider
    std::unique_ptr<KinematicMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    Owner owner;
    std::vector<uint32_t> children;  // collider slots + 1
    Vector3 com{0};                  // centre of mass, object's local axes (unscaled offset)
    uint32_t stamp = 0;
    int layer = 0;
    bool shapeDirty = true;
    // Settings last applied.
    float mass = -1;
    bool kinematic = false;
    bool gravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // MovePosition / MoveRotation for the next step.
    bool hasMovePosition = false, hasMoveRotation = false;
    Vector3 movePosition{0};
    Quaternion moveRotation{1, 0, 0, 0};
    Vector3 preStepVelocity{0}, preStepAngular{0};
    bool activeBeforeStep = false;
    // Asleep and flagged static for the backend, which then leaves it out of its islands; woken
    // back into them before a pair with an awake object is tested (or before a step, by a call).
    bool resting = false;
};

struct WheelRec {
    WheelCollider* wheel = nullptr;
    Ref<WheelCollider> ref;
};

// A pair of colliders, ordered by id.
struct PairKey {
    ObjectId a, b;
    bool operator<(const PairKey& o) const {
        auto ka = std::pair(uint64_t(a.index) << 32 | a.generation, uint64_t(b.index) << 32 | b.generation);
        auto kb = std::pair(uint64_t(o.a.index) << 32 | o.a.generation, uint64_t(o.b.index) << 32 | o.b.generation);
        return ka < kb;
    }
    bool operator==(const PairKey&) const = default;
};
PairKey MakePair(const Collider* a, const Collider* b);

struct ContactInfo {
    Ref<Collider> a, b;
    Vector3 relativeVelocity{0};         // b's minus a's
    std::vector<ContactPoint> contacts;  // as a sees them
};

// A trigger and an object whose bounds overlap it in the broadphase, with the last narrow-phase
// result, reused while neither side moved and the filters did not change.
struct TriggerCandidate {
    btCollisionObject* trigger = nullptr;
    btCollisionObject* other = nullptr;
    btTransform triggerPose, otherPose;
    const btCollisionShape* triggerShape = nullptr;
    const btCollisionShape* otherShape = nullptr;
    uint64_t filterEpoch = 0;     // of the result; 0 before the first test
    std::vector<Collider*> hits;  // colliders of `other` inside the trigger that may meet it
};

struct ObjectPairHash {
    size_t operator()(const std::pair<const void*, const void*>& p) const {
        return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
    }
};

}  // namespace physics_detail

class ContactDispatcher;

class PhysicsWorld {
public:
    // The world, created on first use.
    static PhysicsWorld& Get();
    static PhysicsWorld* Existing();
    // Drops every object and starts an empty world (Engine::Reset).
    static void ResetAll();
    ~PhysicsWorld();

    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void ColliderDestroyed(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void AddWheel(WheelCollider* w);
    void RemoveWheel(WheelCollider* w);

    void Step(float dt);
    // Pushes transform and field changes to the world (before steps and queries).
    void Sync();

    btRigidBody* BodyOf(const Rigidbody* rb) const;
    physics_detail::BodyRec* BodyRecOf(const Rigidbody* rb);
    const physics_detail::BodyRec* BodyRecOf(const Rigidbody* rb) const;
    btDiscreteDynamicsWorld* world() const { return world_.get(); }

    // The collider a hit on a collision object (and compound child index) stands for.
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    // Whether two colliders may meet (layers and ignored pairs).
    bool MayMeet(const Collider* a, const Collider* b) const;
    bool MayMeetObjects(const btCollisionObject* a, const btCollisionObject* b) const;
    int LayerOf(const btCollisionObject* object) const;
    bool IsTriggerObject(const btCollisionObject* object) const;
    // A dynamic body's object, resting or not.
    bool IsDynamicObject(const btCollisionObject* object) const;
    btCollisionObject* ObjectOf(const Collider* c) const;

    std::set<physics_detail::PairKey> ignored;
    // Layers, ignored pairs or attachments changed: cached trigger results are tested again.
    void FilterChanged() { ++filterEpoch_; }

    // Character controllers: moves with collide-and-slide (character_controller.cpp).
    CollisionFlags MoveController(CharacterController* cc, const Vector3& displacement);

private:
    PhysicsWorld();
    void SyncCollider(uint32_t slot);
    void SyncLayer(physics_detail::ColliderRec& rec);
    void BuildShape(physics_detail::ColliderRec& rec, bool dynamicBody);
    void Place(physics_detail::ColliderRec& rec, uint32_t body);
    void Unplace(physics_detail::ColliderRec& rec);
    void PoseSeparate(physics_detail::ColliderRec& rec);
    void RebuildBody(physics_detail::BodyRec& rec);
    void ApplyBodySettings(physics_detail::BodyRec& rec);
    void SyncBodyPose(physics_detail::BodyRec& rec);
    void WriteBack();
    void RideControllers();
    void RideGround(physics_detail::ColliderRec& rec);
    void ApplyWheels(float dt);

public:
    struct SweepResult;

private:
    SweepResult SweepController(const physics_detail::ColliderRec& rec, const Vector3& from, const Vector3& to) const;
    void ApplyDrag(float dt);
    void Rest(physics_detail::BodyRec& rec);
    void Unrest(physics_detail::BodyRec& rec);
    // Before the backend tests a pair: a resting body that meets an awake object rejoins the islands.
    void UnrestForPair(btCollisionObject* a, btCollisionObject* b);
    physics_detail::BodyRec* RestingBodyOf(const btCollisionObject* object);
    void CollectTriggers();
    void CollectContacts();
    void Dispatch();
    void RefreshPairs(btCollisionObject* object);
    bool Refreshed(const btCollisionObject* object) const;
    void WakeStatic(physics_detail::ColliderRec& rec);
    void RetestTrigger(physics_detail::TriggerCandidate& candidate);
    bool AnyMayMeet(const Collider* trigger, const btCollisionObject* other) const;

    // Broadphase and dispatcher hooks: trigger pairs and released manifolds.
    friend struct TriggerPairCallback;
    friend class ContactDispatcher;
    friend void NearCallback(btBroadphasePair&, btCollisionDispatcher&, const btDispatcherInfo&);
    void TriggerPairAdded(btCollisionObject* a, btCollisionObject* b);
    void TriggerPairRemoved(const btCollisionObject* a, const btCollisionObject* b);
    void TriggerObjectRemoved(const btCollisionObject* object);
    void ManifoldReleased(const btPersistentManifold* manifold);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<ContactDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btOverlappingPairCallback> pairCallback_;

    std::vector<std::unique_ptr<physics_detail::ColliderRec>> colliders_;
    std::vector<std::unique_ptr<physics_detail::BodyRec>> bodies_;
    std::vector<physics_detail::WheelRec> wheels_;
    std::vector<uint32_t> freeColliders_, freeBodies_;
    uint64_t epoch_ = 1;
    uint64_t filterEpoch_ = 1;
    // Colliders whose bad size was logged (one message per collider).
    std::unordered_set<uint64_t> shapeErrorLogged_;
    // Bodies the backend moved in the step (slot + 1), and those moved by a call since the last sync.
    std::vector<uint32_t> moved_, moveRequested_;
    // Colliders that are separate objects, by slot.
    std::vector<uint32_t> separate_;
    // Static objects awake for the coming step: (collider slot, object).
    std::vector<std::pair<uint32_t, btCollisionObject*>> wokenStatics_;

    using ObjectPair = std::pair<const void*, const void*>;
    std::unordered_map<ObjectPair, physics_detail::TriggerCandidate, physics_detail::ObjectPairHash> triggerCandidates_;

    std::map<physics_detail::PairKey, std::pair<Ref<Collider>, Ref<Collider>>> triggerPairs_, lastTriggerPairs_;
    std::map<physics_detail::PairKey, physics_detail::ContactInfo> contacts_, lastContacts_;
    // The pairs each manifold reported when it was last read, and those of manifolds since released.
    std::unordered_map<const btPersistentManifold*, std::vector<physics_detail::PairKey>> manifoldKeys_;
    std::vector<physics_detail::PairKey> releasedKeys_;
    std::vector<physics_detail::ContactInfo> contactEnters_, contactExits_;
    // Exits owed for colliders taken out of the world since the last step.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> pendingTriggerExits_;
    std::vector<physics_detail::ContactInfo> pendingContactExits_;
    bool stepping_ = false;
};

}  // namespace engine
